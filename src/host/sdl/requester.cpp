// The screen-mode dialog in a window of its own.
#include "host/break.h"
#include "host/mode_dialog.h"
#include "host/sdl/keyboard.h"
#include "host/sdl/window.h"

#include <cstdio>

namespace host {

namespace {

constexpr int dialog_zoom = 3;

// Key releases have no case here, so only a press acts on the dialog. The mouse acts on release,
// and only with the left button.
void pass_on(const SDL_Event& event, ModeDialog& dialog) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (const auto message = sdl::key_message(event.key)) {
            dialog.press(message->key);
        }
        break;
    // The window's logical size makes SDL report the pointer in the picture's own pixels: at zoom
    // 3, a point 300 across and 150 down the window arrives as 100 and 50.
    case SDL_MOUSEMOTION: dialog.point_at(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            dialog.click(event.button.x, event.button.y);
        }
        break;
    case SDL_QUIT: dialog.cancel(); break;
    default: break;
    }
}

// The wait is cut into short pieces so that `check_break` runs even when no event comes. The loop
// ends only when SDL has filled in the event.
SDL_Event next_event() {
    SDL_Event event;
    do {
        check_break();
    } while (SDL_WaitEventTimeout(&event, break_poll_interval.count()) == 0);
    return event;
}

} // namespace

std::optional<ScreenMode> backend::ask_for_mode(const std::string& title, std::span<const ScreenMode> choices) {
    const sdl::Subsystem video(SDL_INIT_VIDEO);
    if (!sdl::check_display(video)) {
        return std::nullopt;
    }
    if (sdl::driver_is_invisible()) {
        std::fputs("No dialog: nobody could see it with this video driver\n", stderr);
        return std::nullopt;
    }

    ModeDialog dialog(choices);
    // Declared after `video`, so the window is destroyed while SDL still runs. If it fails to
    // open, the loop is skipped.
    const auto window = sdl::Window::open(title, dialog.size(), dialog_zoom);
    while (window && !dialog.finished()) {
        // Drawing once for a whole burst of events keeps up with the pointer.
        if (SDL_HasEvents(SDL_QUIT, SDL_MOUSEWHEEL) == SDL_FALSE) {
            window->load(dialog.draw());
            window->present();
        }
        // An event that `pass_on` ignores still leads back to the drawing above, which is how an
        // uncovered or resized window gets its picture again.
        pass_on(next_event(), dialog);
    }
    return dialog.answer();
}

} // namespace host
