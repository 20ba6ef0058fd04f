// dorvalisk-lite as a player meets it: the demo in a real window, real keys, and the sound that comes out.
#include "programs/virtual_desktop.h"

#include "support/demo.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>

namespace {

const Command play_demo = program("dorvalisk-lite", {demo_cartridge()});

Image screen_of(const VirtualDesktop& desktop) {
    return desktop.capture().reduced_to(320, 240);
}

// Whether the bird comes to rest at a place.
bool bird_reaches(const VirtualDesktop& desktop, demo::Position place) {
    return eventually([&] { return demo::find_bird(screen_of(desktop).pixels) == place; });
}

TEST(LiteWindow, TheDemoAnswersTheKeysIsPhotographedAndEndsWithEscape) {
    const ScratchFolder folder;
    VirtualDesktop desktop;
    Process lite(play_demo, desktop.environment());
    desktop.attend("Dorvalisk");
    ASSERT_TRUE(bird_reaches(desktop, demo::bird_start));
    EXPECT_GE(desktop.capture().width, 640);

    desktop.press("Left");
    ASSERT_TRUE(bird_reaches(desktop, {demo::bird_top_left.x, demo::bird_start.y}));
    desktop.release("Left");
    desktop.press("Down");
    ASSERT_TRUE(bird_reaches(desktop, {demo::bird_top_left.x, demo::bird_bottom_right.y}));
    desktop.release("Down");

    // Start pauses the demo. Shots are taken until the picture has come to a stand.
    desktop.tap("Return");
    EXPECT_TRUE(eventually([&] {
        std::filesystem::remove("demo.pcx");
        desktop.tap("F12");
        return eventually([] { return std::filesystem::exists("demo.pcx"); }) &&
               Image::from_ppm(output_of({"pcxtoppm", "demo.pcx"})) == screen_of(desktop);
    }));

    desktop.tap("Escape");
    const Outcome outcome = lite.finish();
    EXPECT_EQ(outcome.status, 0) << outcome;
}

TEST(LiteWindow, ClosingItEndsTheProgram) {
    VirtualDesktop desktop;
    Process lite(play_demo, desktop.environment());
    desktop.attend("Dorvalisk");
    desktop.close_window();
    EXPECT_EQ(lite.finish(), (Outcome{0, "STANDARD INTERPRETER\n", ""}));
}

TEST(LiteWindow, WithoutADisplayTheScreenFailsToOpen) {
    const Outcome outcome =
        run(play_demo, {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "OpenScreen failed\n");
    EXPECT_TRUE(outcome.errors.starts_with("No display")) << outcome;
}

constexpr int sample_rate = 11025;

// The left side of what SDL's disk driver has written so far, without the gaps that a busy machine leaves.
std::vector<s16> left_samples(const std::filesystem::path& file) {
    const Bytes bytes = std::filesystem::exists(file) ? read_file(file) : Bytes{};
    std::vector<s16> samples(bytes.size() / (2 * sizeof(s16)));
    for (std::size_t n = 0; n < samples.size(); ++n) {
        std::memcpy(&samples[n], &bytes[n * 2 * sizeof(s16)], sizeof(s16));
    }
    std::erase(samples, 0);
    return samples;
}

// Whether the opening notes stand out one after the other.
bool has_the_tune(std::span<const s16> samples) {
    constexpr std::size_t window = sample_rate / 10;
    const auto* awaited = demo::opening_notes.begin();
    for (; samples.size() >= window && awaited != demo::opening_notes.end(); samples = samples.subspan(window)) {
        if (std::abs(demo::loudest_pitch(samples.first(window), sample_rate) / awaited->hertz - 1) < 0.01) {
            ++awaited;
        }
    }
    return awaited == demo::opening_notes.end();
}

TEST(LiteAudio, TheDemosTuneReachesTheDevice) {
    const ScratchFolder folder;
    Process lite(play_demo,
                 {"DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=sound.raw"});
    EXPECT_TRUE(eventually([] { return has_the_tune(left_samples("sound.raw")); }));
    lite.signal(SIGINT);
    EXPECT_EQ(lite.finish().status, 0);
}

} // namespace
