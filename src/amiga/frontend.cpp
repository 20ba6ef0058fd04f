/*
 * Opens the screen for the front ends and reports failures. The opening functions print a line and
 * hand back an empty result, leaving the decision to the caller, whereas ui_err closes down and
 * ends the program, so it does not return.
 */
#include "amiga/frontend.h"

#include "common/ui.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool ui_plotfield = false;

std::optional<host::ScreenMode> frontend_bestmode(const host::ModeFilter& filter) {
    const auto mode = host::best_mode(filter);
    if (!mode) {
        std::puts("p96BestModeID failed");
    }
    return mode;
}

std::unique_ptr<host::Screen> frontend_openscreen(const host::ScreenMode& mode, int banks, const std::string& title) {
    auto screen = host::Screen::open(mode, banks);
    if (!screen) {
        std::puts("OpenScreen failed");
    } else if (!screen->open_window(title)) {
        // Makes the result null, so that a caller does not get a screen without its window.
        screen.reset();
        std::puts("OpenWindow failed");
    }
    return screen;
}

void frontend_loadfailed(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

void ui_err(const char* format, ...) {
    std::fputs("ERROR: ", stdout);
    // On a terminal the two streams make one line, so the first half must be out before the second.
    std::fflush(stdout);
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    // Closing down comes before std::exit, which then runs the handlers registered with
    // std::atexit.
    ui_final();
    std::exit(EXIT_FAILURE);
}
