// The SDL back end, on SDL's drivers that need no hardware.
#include "host/audio.h"
#include "host/backend.h"
#include "host/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

using namespace host;
using namespace std::chrono_literals;

class Sdl : public testing::Test {
protected:
    // SDL looks for a message bus too, whose library leaks when the search fails.
    Sdl() { setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1); }
};

// The driver must be chosen before Screen::open. Gives null if either the screen or its window
// fails to open, so that callers need only one check.
std::unique_ptr<Screen> open_invisible_screen(const ScreenMode& mode) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto screen = Screen::open(mode);
    return screen && screen->open_window("test") ? std::move(screen) : nullptr;
}

// Reads the top left pixel of the window with ID 1, which is where the test draws. Only as many
// bytes are copied as the format has, and the others stay zero. SDL_GetRGB turns any format into
// eight bits a component, so one expected colour serves for all modes.
Colour colour_in_window() {
    const SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    Uint32 pixel = 0;
    std::memcpy(&pixel, surface->pixels, surface->format->BytesPerPixel);
    Colour colour{};
    SDL_GetRGB(pixel, surface->format, &colour.red, &colour.green, &colour.blue);
    return colour;
}

// Sets the scancode alone and leaves the key symbol at zero, so a key can be recognised only by
// its position.
void push_key(SDL_Scancode position, bool pressed, bool repeat = false) {
    SDL_Event event{};
    event.key.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = position;
    SDL_PushEvent(&event);
}

TEST_F(Sdl, TheSecondPictureOfAPairIsShownWhileTheMainTaskWaits) {
    constexpr Colour black{0, 0, 0};
    constexpr Colour red{255, 0, 0};
    for (const ScreenMode& mode : standard_modes()) {
        SCOPED_TRACE(depth_of(mode.format));
        const auto screen = open_invisible_screen(mode);
        ASSERT_TRUE(screen);
        screen->set_palette({black, red});
        backend::idle(); // a program that never waits has pictures dropped instead
        screen->show();

        // The same full red in each format: palette entry 1, the top five of fifteen bits, or the
        // top five of sixteen.
        switch (mode.format) {
        case PixelFormat::indexed8: screen->pixels8()[0] = 1; break;
        case PixelFormat::rgb555: screen->pixels16(0)[0] = 0x7C00; break;
        case PixelFormat::rgb565: screen->pixels16(0)[0] = 0xF800; break;
        }
        screen->show();
        // This picture follows the first too closely to be shown at once, so the window still has
        // the black one.
        EXPECT_EQ(colour_in_window(), black);

        // It is the sleeping that gets the held picture shown, so the loop must wait through
        // sleep_until. The limit of ten seconds turns a picture that never comes into a failure
        // instead of a hang.
        const TimePoint give_up = Clock::now() + 10s;
        while (colour_in_window() == black && Clock::now() < give_up) {
            sleep_until(Clock::now() + 5ms);
        }
        EXPECT_EQ(colour_in_window(), red);
    }
}

TEST_F(Sdl, KeysArriveAsRawCodesWithoutRepeatsAndClosingIsABreak) {
    const auto screen = open_invisible_screen(standard_modes().front());
    ASSERT_TRUE(screen);
    push_key(SDL_SCANCODE_F12, true);
    push_key(SDL_SCANCODE_F12, true, true);
    push_key(SDL_SCANCODE_TAB, true);
    push_key(SDL_SCANCODE_F12, false);
    // All four events are queued by now. The second wait returns the release of F12, so both the
    // repeat and the Tab before it were passed over without a message.
    EXPECT_EQ(screen->wait_key(), (KeyMessage{Key::help, true}));
    EXPECT_EQ(screen->wait_key(), (KeyMessage{Key::help, false}));

    struct Interrupted {};
    // Closing the window is expected to raise SIGINT while wait_key runs. Throwing from the
    // handler gets the test out of that wait and proves that the signal came.
    std::signal(SIGINT, [](int /*signal*/) { throw Interrupted{}; });
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    EXPECT_THROW(screen->wait_key(), Interrupted);
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(Sdl, WithoutAnAudioDeviceItSaysSoOnceAndKeepsTime) {
    setenv("SDL_AUDIODRIVER", "none such", 1);
    testing::internal::CaptureStderr();
    // The first device is opened and closed at once. The complaint is counted over both openings,
    // so a second one would make two lines.
    open_audio_device(8000).reset();
    const auto device = open_audio_device(8000);
    const std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(complaint.starts_with("No audio device")) << complaint;
    EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1) << complaint;

    const std::vector<StereoFrame> frames(800);
    AudioRequest request{frames};
    const TimePoint start = Clock::now();
    device->send(request);
    device->wait(request);
    EXPECT_GE(Clock::now() - start, 50ms) << "100 ms of sound, less the device's lead";
}

// Runs in the child process of a death test, so neither the variables nor the exit touch the other
// tests. If anything hangs, the alarm kills the child and the exit code is no longer 0. The loop
// closes a stalled device and opens another, and std::exit then covers the end of the program with
// its static destructors.
void play_to_stalled_hardware() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "3600000", 1); // an hour for each buffer
    alarm(60);
    const std::vector<StereoFrame> frames(800);
    for (int opening = 0; opening < 2; ++opening) {
        const auto device = open_audio_device(8000);
        AudioRequest request{frames};
        device->send(request);
        device->wait(request);
    }
    std::exit(0);
}

TEST_F(Sdl, HardwareThatHasStalledHoldsUpNeitherClosingNorTheProgramsEnd) {
    EXPECT_EXIT(play_to_stalled_hardware(), testing::ExitedWithCode(0), "^$");
}

} // namespace
