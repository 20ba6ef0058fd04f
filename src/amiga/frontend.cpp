#include "amiga/frontend.h"

#include <cstdio>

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
        screen.reset();
        std::puts("OpenWindow failed");
    }
    return screen;
}

void frontend_loadfailed(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

void frontend_fatalreport(const char* format, std::va_list arguments) {
    std::fputs("ERROR: ", stdout);
    // On a terminal the two streams make one line, so the first half must be out before the second.
    std::fflush(stdout);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}
