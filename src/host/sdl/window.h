// A resizable window that shows one picture in its own shape, with sharp pixels.
#pragma once

#include "host/backend.h"
#include "host/sdl/library.h"

#include <string>

namespace host::sdl {

// Whether the video subsystem has found a display. If not, the user is told why.
bool check_display(const Subsystem& video);

// Whether the running video driver is one of those that show nothing.
bool driver_is_invisible();

Duration refresh_period();

// The whole multiple of a screen's size at which its window is comfortable on this desktop.
int comfortable_zoom(const ScreenMode& mode);

class Window {
public:
    // Null on failure; the user is told why.
    static std::unique_ptr<Window> open(const std::string& title, const ScreenMode& mode, int zoom);

    // Takes a copy of the picture, which `present` puts on the display.
    void load(const BankView& bank);
    void present();

    // Whether `present` waits for the vertical blank, where the display has one.
    void set_vsync(bool on);

private:
    explicit Window(const ScreenMode& mode) : mode_(mode) {}

    bool create(const std::string& title, int zoom);

    ScreenMode mode_;
    Owned<SDL_Window> window_;
    Owned<SDL_Renderer> renderer_;
    Owned<SDL_Texture> texture_;
    bool loaded_ = false;
    bool vsync_ = false;
};

} // namespace host::sdl
