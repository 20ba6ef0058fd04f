/*
 * Checks the SN76496 by writing command bytes to a fresh chip and measuring or comparing the
 * samples it gives. The local play() does this for all tests but the last, which keeps one chip
 * running through random writes at each rate. The output swings between 0 and the channel's volume
 * rather than around 0, so pitch is measured at half volume and loudness as a plain peak.
 */
#include "sound/measure.h"
#include "sound/sn76496.h"
#include "sound/velsound.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <random>

namespace {

constexpr int psg_clock = 3579540;
constexpr int full_volume = 10922;

// The first samples of a fresh chip that has been given `bytes`.
Samples play(const std::vector<int>& bytes, std::size_t count = 4000, u8 gain = 0) {
    SN76496Init(psg_clock, gain, sample_rate);
    for (const int byte : bytes) {
        SN76496Write(byte);
    }
    Samples samples(count);
    SN76496Update(samples);
    return samples;
}

TEST(Psg, AToneHasThePitchThatItsRegistersAskFor) {
    struct Case {
        const char* what;
        std::vector<int> bytes;
        int clocks; // in a period
    };
    // A first byte carries the low four bits of a period and a data byte the upper six: 0x8E, 0x0F
    // give 0x0FE. In the second case 0x3FF becomes 0x3F1, in the third 0x3F5 becomes 0x045. In the
    // last, the data byte must alter neither the tone nor its volume.
    for (const Case& c : std::initializer_list<Case>{
             {"first tone", {0x90, 0x8E, 0x0F}, 32 * 0x0FE},
             {"second tone, low bits alone rewritten", {0xB0, 0xAF, 0x7F, 0xA1}, 32 * 0x3F1},
             {"third tone, high bits alone rewritten", {0xD0, 0xC5, 0x3F, 0x04}, 32 * 0x045},
             {"data byte after an attenuation", {0x8E, 0x0F, 0x90, 0x3F}, 32 * 0x0FE},
         }) {
        const double hz = static_cast<double>(psg_clock) / c.clocks;
        EXPECT_NEAR(pitch(play(c.bytes), full_volume / 2), hz, hz / 1000) << c.what;
    }
}

TEST(Psg, AttenuationFallsInStepsOfTwoDecibelsToSilence) {
    std::vector<int> volumes(16);
    for (int attenuation = 0; attenuation < 16; ++attenuation) {
        volumes[attenuation] = peak(play({0x80, 0x10, 0x90 + attenuation}, 100));
    }
    EXPECT_EQ(volumes,
              (std::vector{10922, 8675, 6891, 5473, 4348, 3453, 2743, 2179, 1731, 1374, 1092, 867, 689, 547, 434, 0}));

    EXPECT_EQ(peak(play({0x80, 0x10, 0x90}, 100, 10)), full_volume);
    // A gain of 10 is worth one step of 2 dB, so attenuation 3 sounds like 2; at attenuation 0 the
    // volume is already at its limit.
    EXPECT_NEAR(peak(play({0x80, 0x10, 0x93}, 100, 10)), volumes[2], 1);
}

TEST(Psg, AToneAboveHearingAveragesToHalfItsVolume) {
    const Samples zero = play({0x80, 0x00, 0x90});
    EXPECT_EQ(zero, play({0x81, 0x00, 0x90}));
    EXPECT_NEAR(std::accumulate(zero.begin(), zero.end(), 0.0) / 4000, full_volume / 2.0, 5);
    EXPECT_LT(peak(zero), full_volume * 0.6);
}

TEST(Psg, FourLoudChannelsAreLimited) {
    // Four times 10922 is 43688, which must stop at 32767 rather than wrap round.
    EXPECT_EQ(peak(play({0x80, 0x10, 0xA0, 0x10, 0xC0, 0x10, 0xE4, 0x90, 0xB0, 0xD0, 0xF0})), 32767);
}

TEST(Psg, NoiseRunsAtAFixedRateOrFollowsTheThirdTone) {
    for (int rate = 0; rate < 3; ++rate) {
        const Samples fixed = play({0xF0, 0xE4 + rate});
        // The data byte sets the third tone's period to 0x10 << rate, which must match each fixed
        // rate, in either order of writing.
        EXPECT_EQ(play({0xF0, 0xC0, 1 << rate, 0xE7}), fixed);
        EXPECT_EQ(play({0xF0, 0xE7, 0xC0, 1 << rate}), fixed);
        EXPECT_EQ(play({0xF0, 0xE4 + rate, 0xC0, 0x3F}), fixed);
    }
}

// At this rate a shift takes about 100 samples, so each can be read off in the middle of its time.
TEST(Psg, PeriodicNoiseRepeatsAndWhiteNoiseDoesNot) {
    const auto outputs = [](int control) {
        const Samples samples = play({0xF0, 0xC0, 0x20, control}, 6000);
        // Period 0x200 makes a shift 2 * 0x200 * 16 clocks or about 100.9 samples, so 48 shifts
        // fit into the 6000.
        const double shift_length = 2 * 0x200 * 16.0 * sample_rate / psg_clock;
        std::array<bool, 48> levels{};
        for (int shift = 0; shift < 48; ++shift) {
            levels[shift] = samples[static_cast<std::size_t>((shift + 0.5) * shift_length)] > 0;
        }
        return levels;
    };
    const auto periodic = outputs(0xE3);
    const auto white = outputs(0xE7);
    // Periodic noise repeats after 15 shifts, so the last 33 levels must equal the first 33.
    EXPECT_TRUE(std::equal(periodic.begin() + 15, periodic.end(), periodic.begin()));
    EXPECT_FALSE(std::equal(white.begin() + 15, white.end(), white.begin()));
}

TEST(Psg, RandomWritesGiveTheSameSamplesOnEveryHost) {
    for (const auto& [rate, expected] : {std::pair{sound_speed_lowest, 3071192131U}, std::pair{22050, 1865014896U},
                                         std::pair{sound_speed_highest, 4077548222U}}) {
        SN76496Init(psg_clock, 0, rate);
        SN76496Write(0xE0);
        std::mt19937 random(1);
        u32 hash = 0;
        for (int step = 0; step < 20000; ++step) {
            SN76496Write(random());
            // Lengths run from 0 to 3, so empty updates and several writes between samples are
            // covered too.
            Samples samples(random() % 4);
            SN76496Update(samples);
            hash = fingerprint(hash, samples);
        }
        EXPECT_EQ(hash, expected) << rate << " Hz";
    }
}

} // namespace
