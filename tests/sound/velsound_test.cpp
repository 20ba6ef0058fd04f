/*
 * Runs the mixer against an audio output that is only a record. The `soundp_` functions below note
 * starts, stops and outputs in `audio`, keep the last field's samples, and answer with values that
 * a test sets. The fixture starts the sound for each test, and `run_field` takes it through a
 * field in order: the start, the lines by way of `vdp_line`, the end. The tests then look at
 * `audio`, the FM status and `sound_feedback`.
 */
#include "sound/fm.h"
#include "sound/measure.h"
#include "sound/soundp.h"
#include "sound/velsound.h"
#include "support/fatal_report.h"
#include "vdp/vdp.h"

#include <gtest/gtest.h>

#include <string>

// The mixer needs no more of the VDP than its timing.
int vdp_clock;
int vdp_framerate;
int vdp_totlines;
int vdp_line;

namespace {

struct AudioOutput {
    std::string calls;
    int start_result = 0;
    int queued = 0;
    Samples left; // of the last field
    Samples right;
};

AudioOutput audio;

} // namespace

int soundp_start() {
    audio.calls += "start ";
    return audio.start_result;
}

void soundp_stop() {
    audio.calls += "stop ";
}

int soundp_samplesbuffered() {
    return audio.queued;
}

void soundp_output(std::span<const s16> left, std::span<const s16> right) {
    audio.calls += "output ";
    audio.left.assign(left.begin(), left.end());
    audio.right.assign(right.begin(), right.end());
}

namespace {

class Sound : public testing::Test {
protected:
    static constexpr s16 untouched = 0x5555;

    Sound() {
        // Cleared first, since `sound_init` opens the output and so adds the first "start ".
        audio = {};
        sound_on = sound_fm = sound_psg = true;
        sound_speed = sample_rate;
        set_region(false);
        EXPECT_EQ(sound_init(), 0);
    }

    ~Sound() override {
        sound_stop();
        // The chips must go, or the next test's `sound_init` finds them there and returns 1.
        YM2612Shutdown();
    }

    static void set_region(bool pal) {
        vdp_clock = pal ? 53200000 : 53693100;
        vdp_framerate = pal ? 50 : 60;
        vdp_totlines = pal ? 312 : 262;
    }

    static void run_field(int lines = vdp_totlines) {
        sound_startfield();
        for (vdp_line = 0; vdp_line < lines; ++vdp_line) {
            sound_line();
        }
        sound_endfield();
    }

    static void write_fm(unsigned part, u8 address, u8 value) {
        sound_ym2612store(part * 2, address);
        sound_ym2612store(part * 2 + 1, value);
    }

    // 0x2A is the DAC's level, bit 7 of 0x2B turns it on, and 0xB6 in part 1 sends channel 6,
    // whose place the DAC takes, to the left only.
    static void hold_dac_on_the_left(u8 value) {
        write_fm(0, 0x2A, value);
        write_fm(0, 0x2B, 0x80);
        write_fm(1, 0xB6, 0x80);
    }

    static void start_psg_tone() {
        // 0x8E and 0x0F give channel 0 the period 0x0FE, low four bits first, and 0x90 sets it to
        // full volume.
        for (const u8 byte : {0x8E, 0x0F, 0x90}) {
            sound_sn76496store(byte);
        }
    }

    // The length of a field, checking that its lines wrote all of it and nothing beyond.
    static int samples_in_field(int lines) {
        sound_soundbuf[0].fill(untouched);
        run_field(lines);
        const int length = static_cast<int>(audio.left.size());
        EXPECT_EQ(std::count(audio.left.begin(), audio.left.end(), untouched), 0);
        EXPECT_EQ(std::count(sound_soundbuf[0].begin(), sound_soundbuf[0].end(), untouched),
                  sound_field_capacity - length);
        return length;
    }
};

TEST_F(Sound, TheLinesFillExactlyOneFieldAtEveryRate) {
    struct Case {
        int speed;
        bool pal;
        int samples;
    };
    // The speed over the frame rate, rounded down: 22050 / 60 is 367.5 and gives 367.
    for (const Case& c : {Case{22050, false, 367}, Case{11025, true, 220}, Case{sound_speed_lowest, false, 66},
                          Case{sound_speed_highest, true, 882}}) {
        sound_speed = c.speed;
        set_region(c.pal);
        ASSERT_EQ(sound_reset(), 0);
        EXPECT_EQ(samples_in_field(vdp_totlines), c.samples);
    }
}

TEST_F(Sound, ASwitchOfRegionKeepsTheFieldsLengthAndItsBounds) {
    set_region(true);
    // There was no reset since the switch to PAL, so the length is still that of NTSC.
    EXPECT_EQ(samples_in_field(312), 367);

    sound_reset();
    set_region(false);
    EXPECT_EQ(samples_in_field(312), 441); // the last 50 lines lie beyond the field now
}

TEST_F(Sound, TheChipsRunAtTheirRegionsClocksWithoutAGapBetweenLines) {
    set_region(true);
    sound_reset();
    start_psg_tone();
    write_fm(0, 0x26, 0x100 - 67); // 446 samples
    write_fm(0, 0x27, 0x0A);

    // A PAL field has 441 samples, so the timer falls short of its 446; six more lines add about 8
    // and set timer B's flag, bit 1.
    run_field();
    EXPECT_EQ(sound_ym2612fetch(0), 0);
    run_field(6);
    EXPECT_EQ(sound_ym2612fetch(0), 2);
    sound_velreset();
    EXPECT_EQ(sound_ym2612fetch(0), 0);

    run_field();
    // The PSG's clock is 53200000 / 15, and a wave lasts 32 times the period: about 436 Hz.
    EXPECT_NEAR(pitch(audio.right, -5461), 3546666 / 32.0 / 0xFE, 0.5);
}

TEST_F(Sound, EachChipThatIsOnAddsItsShare) {
    struct Case {
        bool fm, psg;
        int left, right;
    };
    // The DAC gives -4096, and a silent PSG lies at the bottom of its range.
    hold_dac_on_the_left(0x00);
    // The FM share is three quarters of the DAC's level, on the left only. The last sample is
    // compared because the filter has settled by then.
    for (const Case& c : {Case{true, false, -3072, 0}, Case{false, true, -8192, -8192},
                          Case{true, true, -3072 - 8192, -8192}, Case{false, false, 0, 0}}) {
        sound_fm = c.fm;
        sound_psg = c.psg;
        run_field();
        EXPECT_NEAR(audio.left.back(), c.left, 1);
        EXPECT_NEAR(audio.right.back(), c.right, 1);
    }
}

TEST_F(Sound, TheFilterHalvesAStepWithEachSampleAcrossFieldsAndResets) {
    sound_psg = false;
    for (const u8 level : {0xFF, 0x00}) { // from above, the filter settles exactly
        hold_dac_on_the_left(level);
        run_field();
    }
    // The reset silences the DAC but keeps the filter's state, which falls from -3072 by halves.
    sound_reset();
    run_field();
    audio.left.resize(5);
    EXPECT_EQ(audio.left, (Samples{-1536, -768, -384, -192, -96}));
}

TEST_F(Sound, FeedbackTellsOfAQueueThatRunsLow) {
    audio.queued = 6 * 367;
    sound_endfield();
    EXPECT_EQ(sound_feedback, 0);
    --audio.queued;
    sound_endfield();
    EXPECT_EQ(sound_feedback, -1);

    audio.queued = -1;
    EXPECT_EQ(fatal_report_of(sound_endfield), "Failed to read pending bytes in output sound buffer");

    audio.calls.clear();
    // The queue still reads -1, so a `sound_endfield` that asked for it would throw.
    sound_on = false;
    sound_endfield();
    EXPECT_EQ(sound_feedback, 0);
    EXPECT_EQ(audio.calls, "");
}

TEST_F(Sound, TheOutputIsNeverOpenedOrClosedTwice) {
    EXPECT_EQ(sound_start(), 0);
    EXPECT_EQ(sound_reset(), 0);
    sound_stop();
    sound_stop();
    // `sound_init` opens the output, `sound_start` and `sound_reset` each close and reopen it, and
    // the first `sound_stop` closes it for good.
    EXPECT_EQ(audio.calls, "start stop start stop start stop ");
}

TEST_F(Sound, AFailedStartLeavesTheOutputClosed) {
    EXPECT_EQ(sound_init(), 1); // the chips exist already
    EXPECT_EQ(audio.calls, "start stop start stop ");

    audio = {};
    audio.start_result = 5;
    EXPECT_EQ(sound_reset(), -1);
    sound_stop();
    EXPECT_EQ(audio.calls, "start ");
}

} // namespace
