/*
 * Starts and stops SDL's subsystems, silences the error stream while drivers are being tried, and
 * reports SDL's reason for a failure.
 */
#include "host/sdl/library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace host::sdl {

Subsystem::Subsystem(Uint32 flag) : flag_(flag) {
    const QuietDrivers quiet;
    // This must come before the start, when SDL would install handlers that turn an interrupt into
    // a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    running_ = SDL_InitSubSystem(flag) == 0;
}

Subsystem::~Subsystem() {
    // A failed start was not counted, so quitting here could stop a subsystem that another owner
    // still uses.
    if (running_) {
        SDL_QuitSubSystem(flag_);
    }
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
    // SDL frees the error text of its own threads only.
    SDL_TLSCleanup();
}

QuietDrivers::QuietDrivers() : error_stream_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    // Without a copy the stream could not be restored, so it is left as it is.
    if (error_stream_ < 0) {
        return;
    }
    if (const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC); nowhere >= 0) {
        // Replacing the descriptor itself also silences libraries that write to it without going
        // through `stderr`.
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
}

QuietDrivers::~QuietDrivers() {
    if (error_stream_ >= 0) {
        dup2(error_stream_, STDERR_FILENO);
        close(error_stream_);
    }
}

void report_failure(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
}

} // namespace host::sdl
