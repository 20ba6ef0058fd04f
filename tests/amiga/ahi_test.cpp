/*
 * Plays sound through the audio server into a headless device and checks what the device recorded,
 * when the writer had to wait and what open and close leave behind. The fixture resets the device
 * and starts recording before each test, and closes the server afterwards. The pace set on the
 * device decides when its requests complete, and so when the writer finds room again.
 */
#include "amiga/ahi.h"
#include "host/headless/control.h"
#include "host/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

using namespace host;
using namespace std::chrono_literals;
using headless::AudioPace;
using Frames = std::vector<StereoFrame>;

constexpr int frequency = 8000;
constexpr std::size_t fragment = 80;

// Successive frames differ and the two channels have opposite signs, so a lost, repeated or
// swapped frame shows up in a comparison. The lengths used here stay far below the range of s16.
Frames ramp(std::size_t length) {
    Frames frames;
    for (s16 i = 0; frames.size() < length; ++i) {
        frames.push_back({i, static_cast<s16>(-i)});
    }
    return frames;
}

class AudioServer : public testing::Test {
protected:
    AudioServer() {
        headless::reset();
        headless::record_audio();
    }

    ~AudioServer() override {
        // A test may leave the pace held, where requests wait for complete_audio_request(), so it
        // goes back to instant before the close.
        headless::set_audio_pace(AudioPace::instant);
        ahi_close();
    }
};

TEST_F(AudioServer, EveryFrameArrivesInOrderHoweverOftenItIsOpenedAndClosed) {
    // A whole number of fragments, so that no frames are left behind in a partly filled one.
    const Frames frames = ramp(20 * fragment);
    for (int round = 0; round < 50; ++round) {
        headless::reset();
        headless::record_audio();
        headless::set_audio_pace(AudioPace::instant);
        // The ring has 2 to 6 fragments, and 2 is the fewest that can be opened.
        ASSERT_EQ(ahi_open(frequency, fragment, 2 + round % 5), 0);

        // Writes of every size, from a few frames to more than the ring holds.
        for (std::span<const StereoFrame> rest = frames; !rest.empty();) {
            // Round 0 writes 3 frames at a time; round 49 writes 640, where the ring holds 6 * 80
            // = 480.
            const std::size_t length = std::min<std::size_t>(rest.size(), 3 + round * 13);
            ahi_play_samples(rest.first(length));
            rest = rest.subspan(length);
            ASSERT_LE(ahi_samples_buffered(), 6 * static_cast<int>(fragment));
        }
        ASSERT_EQ(headless::recorded_audio(frames.size()), frames) << "round " << round;

        ahi_play_samples(frames); // so that the close meets a busy server
        ahi_close();
        ASSERT_EQ(headless::audio_frequency(), 0);
    }
}

TEST_F(AudioServer, TheWriterWaitsUntilAFragmentIsHandedBack) {
    headless::set_audio_pace(AudioPace::held);
    ASSERT_EQ(ahi_open(frequency, fragment, 6), 0);
    ahi_play_samples(ramp(6 * fragment));
    EXPECT_EQ(headless::recorded_audio(2 * fragment).size(), 2 * fragment) << "the device has two requests";

    std::atomic<bool> completed = false;
    const auto hardware = Task::start("Hardware", [&] {
        sleep_until(Clock::now() + 20ms);
        // Set before the request completes, so that a writer woken by the completion already sees
        // it.
        completed = true;
        headless::complete_audio_request();
    });
    // The ring is full, so even one frame has to wait for the other task.
    ahi_play_samples(ramp(1));
    EXPECT_TRUE(completed);
}

TEST_F(AudioServer, HoldsTheWriterToRealTimeAndCountsWhatHasBeenPlayed) {
    const TimePoint start = Clock::now();
    ASSERT_EQ(ahi_open(frequency, fragment, 4), 0);
    // 1600 frames at 8000 Hz last 200 ms, of which a ring of four fragments holds 40 ms.
    ahi_play_samples(ramp(frequency / 5));
    EXPECT_GE(Clock::now() - start, 130ms) << "200 ms of sound, less the ring and the device's lead";

    while (ahi_samples_buffered() > 0) {
        ASSERT_LT(Clock::now() - start, 10s) << "the queue never runs out";
        sleep_until(Clock::now() + 1ms);
    }
}

TEST_F(AudioServer, ClosingDoesNotPlayTheRestOfTheRing) {
    constexpr int fragments = 6000; // a minute's worth
    ASSERT_EQ(ahi_open(frequency, fragment, fragments), 0);
    ahi_play_samples(Frames(fragments * fragment));
    ahi_close();
    EXPECT_LT(headless::recorded_audio().size(), fragments * fragment);
}

TEST_F(AudioServer, AFailedOpenLeavesItClosedAndWritesReturnAtOnce) {
    EXPECT_EQ(ahi_open(frequency, fragment, 1), -1);
    headless::set_audio_fails(true);
    EXPECT_EQ(ahi_open(frequency, fragment, 2), -1);
    EXPECT_FALSE(Task::exists("AudioServerTask0000"));

    // Far more than two fragments, so a write that waited for room would never return.
    ahi_play_samples(ramp(10 * fragment));
    EXPECT_EQ(ahi_samples_buffered(), 0);

    headless::set_audio_fails(false);
    EXPECT_EQ(ahi_open(frequency, fragment, 2), 0);
}

TEST_F(AudioServer, TakesTheFirstFreeName) {
    const auto old_server = Task::start("AudioServerTask0000", [] { Task::wait(signal_ctrl_e); });
    EXPECT_EQ(ahi_open(frequency, fragment, 2), 0);
    EXPECT_TRUE(Task::exists("AudioServerTask0001"));
    old_server->signal(signal_ctrl_e);
}

void exit_while_playing() {
    ahi_open(frequency, fragment, 6);
    ahi_play_samples(ramp(8 * fragment));
    std::exit(7);
}

// The child process writes 8 fragments to a ring of 6 and exits with sound still queued. Status 7
// tells its own exit from a crash, and the pattern demands that nothing is written to standard
// error.
TEST_F(AudioServer, TheProgramMayExitWhileItPlays) {
    EXPECT_EXIT(exit_while_playing(), testing::ExitedWithCode(7), "^$");
}

} // namespace
