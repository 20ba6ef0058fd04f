/*
 * Opens an SDL window and puts one picture at a time on it. `Window::open` makes the window, its
 * renderer and a texture of the picture's size, in that order because each needs the one before.
 * `load` converts a picture into the texture, and `present` draws the texture scaled to the
 * window. The texture keeps its picture, so `present` can be repeated without another `load`. The
 * free functions ask about the driver and the desktop, for which SDL's video subsystem must be
 * running.
 */
#include "host/sdl/window.h"

#include "host/pacing.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace host::sdl {

namespace {

constexpr int narrowest_window = 640;
constexpr int widest_window = 1280;
// The usable bounds of a desktop leave out its panels, but not the title bar that a window adds.
constexpr int title_bar_allowance = 48;

Uint32 sdl_format(PixelFormat format) {
    switch (format) {
    case PixelFormat::indexed8: return SDL_PIXELFORMAT_INDEX8;
    case PixelFormat::rgb555: return SDL_PIXELFORMAT_RGB555;
    case PixelFormat::rgb565: return SDL_PIXELFORMAT_RGB565;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

void set_colours(SDL_Palette* target, const Palette& palette) {
    std::array<SDL_Color, std::tuple_size_v<Palette>> colours{};
    std::transform(palette.begin(), palette.end(), colours.begin(), [](const Colour& colour) {
        return SDL_Color{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
    });
    SDL_SetPaletteColors(target, colours.data(), 0, colours.size());
}

// An empty variable counts as no request. Setting it to `dummy` lets `check_display` accept a
// driver that shows nothing.
bool driver_was_asked_for() {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && *wanted != '\0';
}

} // namespace

// Video must be running: otherwise SDL returns null, from which no string view can be made.
// `check_display` therefore tests `running` first.
bool driver_is_invisible() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool check_display(const Subsystem& video) {
    if (!video.running()) {
        report_failure("No display");
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and calls that success.
    if (driver_is_invisible() && !driver_was_asked_for()) {
        std::fputs("No display: neither DISPLAY nor WAYLAND_DISPLAY leads to one\n", stderr);
        return false;
    }
    return true;
}

Duration refresh_period() {
    // Zeroed, so a failed query and a display of unknown rate both read as 0 and get the default
    // rate.
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    return period_of(desktop.refresh_rate > 0 ? desktop.refresh_rate : default_refresh_rate);
}

// For a 320 by 200 screen on a usable desktop of 1920 by 1040, the width allows 1280 / 320 = 4 and
// the height 992 / 200 = 4, so the zoom is 4. The narrowest width asks for at least 640 / 320 = 2,
// and that wins even where the window does not fit. A failed query leaves zeros and also ends at
// 2.
int comfortable_zoom(const ScreenMode& mode) {
    SDL_Rect desktop{};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int fitting =
        std::min(std::min(desktop.w, widest_window) / mode.width, (desktop.h - title_bar_allowance) / mode.height);
    return std::max({fitting, narrowest_window / mode.width, 1});
}

std::unique_ptr<Window> Window::open(const std::string& title, const ScreenMode& mode, int zoom) {
    // If `create` fails halfway, destroying this object releases whatever had been made, the
    // window last.
    std::unique_ptr<Window> window(new Window(mode));
    if (!window->create(title, zoom)) {
        report_failure("No window");
        return nullptr;
    }
    return window;
}

bool Window::create(const std::string& title, int zoom) {
    // SDL would have the desktop stop compositing, which is what keeps the picture from tearing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Hidden at first: SDL may replace the window to suit the renderer.
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode_.width * zoom,
                                   mode_.height * zoom,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        return false;
    }
    // No flag asks for vsync, which agrees with `vsync_` starting as false; `set_vsync` relies on
    // the two matching.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        return false;
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, mode_.width,
                                     mode_.height));
    if (!texture_) {
        return false;
    }

    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    // Keeps the picture's shape, with bars on two sides where the window's shape differs.
    SDL_RenderSetLogicalSize(renderer_.get(), mode_.width, mode_.height);
    SDL_SetWindowMinimumSize(window_.get(), mode_.width, mode_.height);
    SDL_StopTextInput(); // or an input method would take the letter keys for itself
    SDL_ShowWindow(window_.get());
    return true;
}

void Window::load(const BankView& bank) {
    // This surface only borrows the bank's pixels, so they must stay in place until the blit is
    // done.
    const Owned<SDL_Surface> source(SDL_CreateRGBSurfaceWithFormatFrom(bank.pixels.data(), mode_.width, mode_.height,
                                                                       depth_of(mode_.format), bank.bytes_per_row,
                                                                       sdl_format(mode_.format)));
    SDL_Surface* target = nullptr;
    // On failure the texture keeps the picture it had, and `present` goes on showing that.
    if (!source || SDL_LockTextureToSurface(texture_.get(), nullptr, &target) != 0) {
        return;
    }
    // Only an indexed format has a palette. It must be filled in before the blit, which turns the
    // indices into colours.
    if (source->format->palette != nullptr) {
        set_colours(source->format->palette, bank.palette);
    }
    SDL_BlitSurface(source.get(), nullptr, target, nullptr);
    SDL_UnlockTexture(texture_.get());
    loaded_ = true;
}

void Window::present() {
    SDL_RenderClear(renderer_.get());
    // Nothing has been written to the texture before the first `load`, so until then only the
    // cleared background is shown.
    if (loaded_) {
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
}

void Window::set_vsync(bool on) {
    // The screen calls this for every picture, so a setting that has not changed must cost
    // nothing.
    if (on != vsync_) {
        SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
        vsync_ = on;
    }
}

} // namespace host::sdl
