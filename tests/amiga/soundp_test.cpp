/*
 * Checks the audio output through the headless host, which records the frames in place of playing
 * them. The fixture writes the chips' switches and the sound settings, which are globals, before
 * each test. A test then starts the output, feeds it whole fields and looks at the buffered count,
 * the recorded frames or the opened frequency.
 */
#include "amiga/cli-amiga.h"
#include "host/headless/control.h"
#include "sound/soundp.h"
#include "sound/velsound.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>

namespace {

namespace headless = host::headless;

class AudioOutput : public testing::Test {
protected:
    AudioOutput() {
        headless::reset();
        headless::record_audio();
        cli_amiga = {};
        cpuz80_on = sound_fm = sound_psg = true;
        sound_speed = 44100;
        // 44100 / 50 = 882, so a field here lasts a fiftieth of a second.
        sound_sampsperfield = 882;
        sound_threshold = 882;
        sound_maxfields = 12;
    }

    ~AudioOutput() override { soundp_stop(); }

    static void output_field(s16 left, s16 right) {
        soundp_output(std::vector(sound_sampsperfield, left), std::vector(sound_sampsperfield, right));
    }
};

TEST_F(AudioOutput, InterleavesFieldsAndSendsThemInTwos) {
    ASSERT_EQ(soundp_start(), 0);
    EXPECT_EQ(headless::audio_frequency(), 44100);

    output_field(1, -2);
    EXPECT_EQ(soundp_samplesbuffered(), 882);
    EXPECT_TRUE(headless::recorded_audio().empty());
    output_field(3, -4);

    std::vector<host::StereoFrame> expected(882, {1, -2});
    // resize fills only the frames it adds, so the first 882 stay {1, -2}.
    expected.resize(2 * 882, {3, -4});
    EXPECT_EQ(headless::recorded_audio(expected.size()), expected);
}

TEST_F(AudioOutput, OpensWhileAnyChipIsOnExceptInASpeedTest) {
    const auto opens = [] {
        soundp_start();
        const bool open = headless::audio_frequency() != 0;
        EXPECT_EQ(soundp_samplesbuffered(), open ? 0 : sound_threshold);
        soundp_stop();
        return open;
    };
    for (bool* chip : {&cpuz80_on, &sound_fm, &sound_psg}) {
        // Clears the chip of the round before, so that each one has to open the output alone.
        cpuz80_on = sound_fm = sound_psg = false;
        EXPECT_FALSE(opens());
        *chip = true;
        EXPECT_TRUE(opens());
    }
    cli_amiga.speedtest = SpeedTest::display;
    EXPECT_FALSE(opens());
}

TEST_F(AudioOutput, WithoutAServerEveryTenthReadingIsTheThreshold) {
    headless::set_audio_fails(true);
    soundp_start();
    // Without a fresh count this reading would bring the threshold at reading 9 below.
    soundp_samplesbuffered();

    EXPECT_EQ(soundp_start(), 0) << "which also starts the count again";
    for (int reading = 1; reading <= 20; ++reading) {
        EXPECT_EQ(soundp_samplesbuffered(), reading % 10 == 0 ? sound_threshold : 0) << "reading " << reading;
        output_field(0, 0);
    }
}

} // namespace
