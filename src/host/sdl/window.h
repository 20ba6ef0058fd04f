// A resizable window that shows one picture in its own shape, with sharp pixels.
#pragma once

#include "host/backend.h"
#include "host/sdl/library.h"

#include <string>

namespace host::sdl {

// Whether the video subsystem has found a display. If not, the user is told why.
bool check_display(const Subsystem& video);

Duration refresh_period();

class Window {
public:
    // Null on failure, with the reason left in SDL's error text.
    static std::unique_ptr<Window> open(const std::string& title, const ScreenMode& mode);

    // Takes a copy of the picture, which `present` puts on the display.
    void load(const BankView& bank);
    void present();

    // Whether `present` waits for the vertical blank, where the display has one.
    void set_vsync(bool on);

private:
    explicit Window(const ScreenMode& mode) : mode_(mode) {}

    ScreenMode mode_;
    Owned<SDL_Window> window_;
    Owned<SDL_Renderer> renderer_;
    Owned<SDL_Texture> texture_;
    bool loaded_ = false;
    bool vsync_ = false;
};

} // namespace host::sdl
