// Starting and stopping SDL, and owning what it hands out.
#pragma once

#include <SDL.h>

#include <memory>

namespace host::sdl {

// Keeps one of SDL's subsystems running. SDL stops altogether with the last of them, so the screen
// and the audio device may close in either order. They never open or close at the same moment:
// the main task waits while the audio device does.
class Subsystem {
public:
    explicit Subsystem(Uint32 flag);
    ~Subsystem();
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    bool running() const { return running_; }

private:
    Uint32 flag_;
    bool running_;
};

// Discards the error stream while it lives. The drivers that SDL tries in vain each complain there
// at length, and one line of ours says it better.
class QuietDrivers {
public:
    QuietDrivers();
    ~QuietDrivers();
    QuietDrivers(const QuietDrivers&) = delete;
    QuietDrivers& operator=(const QuietDrivers&) = delete;

private:
    int error_stream_;
};

// Prints `what` and SDL's reason as a line on the error stream.
void report_failure(const char* what);

struct Deleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

} // namespace host::sdl
