#include "host/break.h"

#include "host/backend.h"

#include <csignal>
#include <ctime>

namespace host {

namespace {

sigset_t only_interrupt() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

bool take_interrupt() {
    const sigset_t set = only_interrupt();
    const timespec no_wait{};
    return sigtimedwait(&set, nullptr, &no_wait) == SIGINT;
}

void deliver_break() {
    struct sigaction action {};
    sigaction(SIGINT, nullptr, &action);
    if (action.sa_handler == SIG_DFL) {
        const sigset_t set = only_interrupt();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        std::raise(SIGINT);
    } else if (action.sa_handler != SIG_IGN) {
        action.sa_handler(SIGINT);
    }
}

} // namespace

// Every thread that starts later inherits the mask, so the signal stays pending until it is taken.
void hold_break() {
    const sigset_t set = only_interrupt();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void check_break() {
    if (take_interrupt() || backend::take_close_request()) {
        deliver_break();
    }
}

} // namespace host
