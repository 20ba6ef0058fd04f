/*
 * Checks that a break, from Ctrl-C or a closed window, is held until the main task asks for it and
 * then goes to the SIGINT handler. The handler here throws, which the tests can catch.
 */
#include "host/break.h"
#include "host/headless/control.h"
#include "host/task.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

using namespace host;

struct Interrupted {};

// Throwing shows that the handler is called in the ordinary way, on the task that checks.
void interrupt(int /*signal*/) {
    throw Interrupted{};
}

class Break : public testing::Test {
protected:
    Break() {
        headless::reset();
        // Comes after the reset and before the handler is set, so each test starts with breaks
        // held.
        hold_break();
        std::signal(SIGINT, interrupt);
    }
    ~Break() override { std::signal(SIGINT, SIG_DFL); }
};

TEST_F(Break, CtrlCWaitsForTheMainTasksCheckAndComesOnce) {
    Task::start("Bystander", [] { kill(getpid(), SIGINT); }).reset();

    EXPECT_THROW(check_break(), Interrupted);
    EXPECT_NO_THROW(check_break());
}

TEST_F(Break, ClosingTheWindowEndsAWaitForAKey) {
    const auto screen = Screen::open(standard_modes().front());
    ASSERT_TRUE(screen->open_window("test"));
    headless::desktop.on_wait = headless::close_window;

    EXPECT_THROW(screen->wait_key(), Interrupted);
}

TEST_F(Break, WithoutAHandlerItEndsTheProgram) {
    std::signal(SIGINT, SIG_DFL);
    headless::close_window();

    // The signal ends the process, so this check runs in a child.
    EXPECT_EXIT(check_break(), testing::KilledBySignal(SIGINT), "");
}

} // namespace
