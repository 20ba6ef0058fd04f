// The rules of pacing, played through on a made-up clock.
#include "host/clocked_audio.h"
#include "host/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace host;
using namespace std::chrono_literals;

constexpr TimePoint start{1h};
constexpr Duration refresh = period_of(60);

double milliseconds(Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// When each drawn field is shown, if the audio output lets two fields through at a time.
std::vector<TimePoint> shown_with_sound(PicturePacer& pacer, TimePoint from, Duration field, int frame_skip) {
    // Both fields of a pair come out almost together: field 4 is finished at 4 field times, field
    // 5 only 3 ms later. The pacer has to spread them to a whole field apart.
    constexpr Duration emulating_a_field = 3ms;
    std::vector<TimePoint> shown;
    for (int number = 0; number < 60; ++number) {
        const bool second = number % 2 == 1;
        if (!second) {
            // Noted for each pair, even if frame skip leaves its first field undrawn.
            pacer.note_waiting();
        }
        if (number % frame_skip == 0) {
            const TimePoint finished = from + number / 2 * 2 * field + (second ? emulating_a_field : 0ms);
            shown.push_back(pacer.schedule(finished).value());
            EXPECT_LT(shown.back() - finished, field * 3 / 2) << "field " << number << " is held back too long";
        }
    }
    return shown;
}

TEST(PicturePacer, SpreadsPairsEvenlyAtAnyFrameSkipAndAfterAPause) {
    PicturePacer pacer(refresh);
    TimePoint from = start;
    for (const int rate : {60, 50}) {
        for (const int frame_skip : {1, 2, 3, 9}) {
            // The same pacer goes on through all the rates and skips, with a pause of most of a
            // minute between runs, so it must find a new rhythm each time.
            const auto shown = shown_with_sound(pacer, from += 1min, period_of(rate), frame_skip);
            // The first intervals are left out, as the pacer may still be settling. After that, a
            // skip of 3 at 50 Hz must give 60 ms between pictures.
            for (std::size_t i = 3; i < shown.size(); ++i) {
                ASSERT_NEAR(milliseconds(shown[i] - shown[i - 1]), frame_skip * 1000.0 / rate, 0.01)
                    << rate << " Hz, skip " << frame_skip << ", picture " << i;
            }
        }
    }
}

// Here nothing waits, so the pacer itself decides which pictures to drop. At 2 ms each, 25
// pictures take a twentieth of the time; cheap ones stop at the refresh rate of 60, and dear ones
// still come ten times a second.
TEST(PicturePacer, ThinsOutTheUnpacedSoThatShowingCostsLittle) {
    struct Case {
        Duration cost_of_showing;
        int pictures_a_second;
    };
    for (const Case each : {Case{100us, 60}, Case{2ms, 25}, Case{30ms, 10}}) {
        PicturePacer pacer(refresh);
        int shown = 0;
        for (TimePoint now = start; now < start + 11s; now += 100us) {
            if (pacer.schedule(now)) {
                pacer.note_shown(now, now + each.cost_of_showing);
                // The first second is not counted, which leaves ten seconds to average over.
                shown += now >= start + 1s ? 1 : 0;
                now += each.cost_of_showing;
            }
        }
        EXPECT_NEAR(shown / 10.0, each.pictures_a_second, 1);
    }
}

TEST(BlankClock, KeepsTheDisplaysRateWithoutMakingUpLostTime) {
    BlankClock blanks(refresh);
    EXPECT_EQ(blanks.next_blank(start), start);
    EXPECT_EQ(blanks.next_blank(start + 3ms), start + refresh);
    EXPECT_EQ(blanks.next_blank(start + refresh + 9ms), start + 2 * refresh);

    // After a long gap the blank is due at once, and the next one follows a refresh later; the
    // missed ones are not caught up.
    EXPECT_EQ(blanks.next_blank(start + 1s), start + 1s);
    EXPECT_EQ(blanks.next_blank(start + 1s + 1ms), start + 1s + refresh);
}

constexpr int frequency = 22050;
constexpr std::array<StereoFrame, 735> fragment{};
constexpr Duration fragment_time = period_of(30);

TEST(AudioSchedule, LateSendsCostNoTimeButAnUnderrunIsNotMadeUp) {
    AudioSchedule schedule(frequency);
    const AudioRequest first{.frames = fragment, .completion = schedule.completion({fragment}, start, {})};
    const AudioRequest second{.frames = fragment, .link = &first};

    // A fragment sent before the linked one completes, or only 10 ms after, still ends one
    // fragment time behind it. After a whole second the sound has run dry, so timing begins anew
    // with the same lead as the first fragment had.
    EXPECT_EQ(schedule.completion(second, start, {}), first.completion + fragment_time);
    EXPECT_EQ(schedule.completion(second, first.completion + 10ms, {}), first.completion + fragment_time);
    EXPECT_EQ(schedule.completion(second, start + 1s, {}), first.completion + 1s);
}

// Fragments sent one after the other to hardware that takes them in gulps of 20 ms.
struct Playback {
    static constexpr std::size_t gulp = 441;

    Duration gulp_time = 20ms; // by our clock
    AudioSchedule schedule{frequency};
    // Its completion comes from schedule, so schedule must be declared above it.
    AudioRequest previous{.frames = fragment, .completion = schedule.completion({fragment}, start, 0)};
    TimePoint now = start;
    TimePoint next_gulp = start + 1ms;
    std::size_t backlog = fragment.size();
    int gaps = 0;

    // Sends a fragment and waits for the one before it. Returns how far apart the two complete.
    Duration step(bool hardware_runs = true) {
        AudioRequest request{.frames = fragment, .link = &previous};
        // Worked out before this fragment joins the backlog and while previous is still the linked
        // request; both change below.
        request.completion = schedule.completion(request, now, backlog);
        // While the hardware counts as stalled nothing is added, or the backlog would grow without
        // end.
        backlog += schedule.hardware_stalled() ? 0 : fragment.size();
        now = previous.completion;
        for (; next_gulp < now; next_gulp += gulp_time) {
            if (hardware_runs) {
                // Fewer than 441 frames left is an audible gap. The minimum below keeps the
                // unsigned backlog from wrapping.
                gaps += backlog < gulp ? 1 : 0;
                backlog -= std::min(backlog, gulp);
            }
        }
        previous = request;
        return request.completion - now;
    }
};

TEST(AudioSchedule, FollowsHardwareThatGulpsAndDriftsWithoutGapsOrJerks) {
    // A gulp time one percent off adds up to a second over these 3000 fragments, about 30
    // fragments of lag or gap if the schedule did not follow.
    for (const Duration gulp_time : {19800us, 20000us, 20200us}) {
        Playback playback{gulp_time};
        for (int number = 0; number < 3000; ++number) {
            ASSERT_NEAR(milliseconds(playback.step()), milliseconds(fragment_time), 1) << "fragment " << number;
            ASSERT_LT(playback.backlog, 3 * fragment.size()) << "the sound lags at fragment " << number;
            ASSERT_FALSE(playback.schedule.hardware_stalled());
        }
        EXPECT_EQ(playback.gaps, 0);
    }
}

TEST(AudioSchedule, HardwareThatStallsNeitherSlowsTheGameNorLeavesTheSoundLagging) {
    Playback playback;
    for (int number = 0; number < 300; ++number) {
        playback.step(false);
    }
    for (int number = 0; number < 10; ++number) {
        playback.step();
    }
    // The game must have advanced by 310 fragment times, as if the hardware had never stopped.
    EXPECT_NEAR(milliseconds(playback.now - start), milliseconds(310 * fragment_time), 30);
    EXPECT_FALSE(playback.schedule.hardware_stalled());
    EXPECT_LT(playback.backlog, 3 * fragment.size());
    EXPECT_EQ(playback.gaps, 0);
}

} // namespace
