/*
 * Checks the YM2612's sound by writing registers as a driver would and measuring the samples that
 * come out: their pitch, peak, exact equality or fingerprint. Most cases begin with
 * set_up_organ(), whose plain steady sines make any later change of level, pitch or routing easy
 * to measure, and then alter one feature before keying. The chip is one global device, so tests
 * that compare several settings call power_on() between them. Time passes only in play(), which is
 * why the sample counts decide what each measurement sees.
 */
#include "sound/fm_player.h"
#include "sound/fm_tables.h"
#include "sound/velsound.h"

#include <cmath>
#include <utility>

namespace {

using Fm = FmPlayer;

// The peak of a single operator at total level 0, which is also the first entry of tl_tab.
constexpr int full_level = 8168;

// The frequency that the chip's manual gives for a block and an F-number.
constexpr double note_hz(unsigned block, double fnumber) {
    // For block 4 and F-number 1083 this is 1083 * 16 * 7670442 / 144 / 2097152, about 440.1 Hz.
    // The double comes first, so no division truncates.
    return fnumber * (1 << block) * 7670442 / 144 / (1 << 21);
}

// Half of full level gives 6.02 dB; a level of 0 gives infinity.
double decibels_down(int level) {
    return 20 * std::log10(static_cast<double>(full_level) / level);
}

template <typename Table>
std::vector<int> entries(const Table& table, std::initializer_list<unsigned> indexes) {
    std::vector<int> picked;
    for (const unsigned index : indexes) {
        picked.push_back(table.at(index));
    }
    return picked;
}

// In the entries picked from tl_tab, each odd one negates the even one before it, and 512 further
// on the level has halved. sin_tab[512] is sin_tab[0] + 1, which selects the negated entry for the
// second half of the wave. Envelope steps double about every four rates, from 25 at 36 to 51 at
// 40, and are level at the top.
TEST(FmTables, HoldTheKnownValues) {
    EXPECT_EQ(entries(tl_tab, {0, 1, 2, 3, 4, 5, 510, 512, 6654}),
              (std::vector{8168, -8168, 8148, -8148, 8124, -8124, 4096, 4084, 1}));
    EXPECT_EQ(entries(sin_tab, {0, 1, 2, 3, 255, 256, 512}), (std::vector{4274, 3462, 3086, 2838, 0, 0, 4275}));
    EXPECT_EQ(entries(OPN_LFO_wave, {0, 255, 256, 511}), (std::vector{0, 65280, 65536, 256}));
    EXPECT_EQ(entries(FmRateTables(7670442, 22050).envelope_steps, {33, 34, 35, 36, 37, 38, 39, 40, 92, 127}),
              (std::vector{0, 19, 22, 25, 32, 38, 45, 51, 422180, 422180}));
}

TEST_F(Fm, ANoteHasThePitchThatItsRegistersAskFor) {
    struct Case {
        unsigned channel, block, fnumber, detune_multiple;
        double hz;
    };
    // At key code 18, detune 3 is nine of the chip's phase units, each an eighth of an F-number in block 4.
    for (const Case& c : std::initializer_list<Case>{{0, 4, 1083, 0x01, note_hz(4, 1083)},
                                                     {1, 1, 2047, 0x01, note_hz(1, 2047)},
                                                     {2, 7, 617, 0x00, note_hz(7, 617) / 2},
                                                     {3, 2, 617, 0x0F, note_hz(2, 617) * 15},
                                                     {4, 4, 1083, 0x31, note_hz(4, 1083 + 9 / 8.0)},
                                                     {5, 4, 1083, 0x71, note_hz(4, 1083 - 9 / 8.0)}}) {
        power_on();
        set_up_organ(c.channel);
        // The low four bits multiply the pitch, with 0 standing for a half; the next three are the
        // detune, in which 7 lowers as far as 3 raises.
        write_operators(c.channel, op4, 0x30, c.detune_multiple);
        tune(c.channel, c.block, c.fnumber);
        key(c.channel, op4);
        EXPECT_NEAR(pitch(play(8000).left), c.hz, 0.03) << "channel " << c.channel;
    }
}

TEST_F(Fm, SpecialModeTunesEachOperatorOfTheThirdChannel) {
    for (const auto& [op, hz] : {std::pair{op1, note_hz(3, 0x420)}, std::pair{op2, note_hz(3, 0x440)},
                                 std::pair{op3, note_hz(3, 0x400)}, std::pair{op4, note_hz(4, 1083)}}) {
        power_on();
        write(0x27, 0x40);
        set_up_organ(2);
        // One latch serves all three low bytes that follow, giving F-numbers 0x400, 0x420 and
        // 0x440 in block 3 to operators 3, 1 and 2. Operator 4 keeps the channel's own pitch.
        write(0xAC, 3 << 3 | 4);
        write(0x1AC, 0); // part II has no such registers
        for (unsigned i = 0; i < 3; ++i) {
            write(0xA8 + i, i * 0x20);
            write(0x1A8 + i, 0xFF);
        }
        key(2, op);
        EXPECT_NEAR(pitch(play(4000).left), hz, 0.05);
    }
}

// Only operator 4 sounds, at about 1760 Hz, so a wave takes 12.5 samples and even a block of 30
// contains a true peak. Sustain level 4 means 4 * 3 = 12 dB down, where the note holds because its
// second decay rate is 0. The release is then measured from there.
TEST_F(Fm, AnEnvelopeRisesDecaysHoldsAndIsReleased) {
    set_up_organ(0);
    tune(0, 6, 1083);
    write_operators(0, op4, 0x50, 14);
    write_operators(0, op4, 0x60, 10);
    write_operators(0, op4, 0x80, 4 << 4 | 7);
    key(0, op4);

    std::vector<int> levels(200);
    std::generate(levels.begin(), levels.end(), [] { return peak(play(100).left); });
    const auto top = std::max_element(levels.begin(), levels.end());
    EXPECT_LT(levels.front(), full_level / 100);
    EXPECT_TRUE(std::is_sorted(levels.begin(), top));
    EXPECT_NEAR(*top, full_level, 100);
    EXPECT_NEAR(decibels_down(top[20]), 2.1, 0.2);
    EXPECT_NEAR(decibels_down(levels.back()), 12, 0.1);

    key(0, 0);
    play(1000);
    EXPECT_NEAR(decibels_down(peak(play(30).left)), 12 + 5.9, 0.2);
    play(11000);
    EXPECT_EQ(peak(play(100).left), 0);
}

TEST_F(Fm, KeyScalingHastensTheEnvelopesOfHighNotes) {
    // Returns the decibels lost in about 20000 samples. The loss grows evenly with time, so the
    // ratio of two results is the ratio of their rates.
    const auto fall = [](unsigned key_scale, unsigned block) {
        power_on();
        set_up_organ(0);
        tune(0, block, 1083);
        write_operators(0, op4, 0x50, key_scale << 6 | 0x1F);
        write_operators(0, op4, 0x70, 2);
        key(0, op4);
        play(20000);
        return decibels_down(peak(play(200).left));
    };
    // Four key codes to the octave, and four rates to a doubling.
    EXPECT_NEAR(fall(3, 6) / fall(3, 5), 2, 0.05);
    // Without key scaling only key code / 8 is added to the rate, and codes 22 and 18 both give 2.
    EXPECT_NEAR(fall(0, 5), fall(0, 4), 0.02);
}

TEST_F(Fm, OnlyAFreshKeyOnRestartsTheWave) {
    set_up_organ(0);
    key(0, op4);
    const Stereo start = play(30);
    key(0, op4);
    write(0x28, 0x03); // names no channel
    // A wave lasts about 50 samples, so a note that simply goes on cannot repeat its first 30
    // here.
    EXPECT_NE(play(30), start);
    key(0, 0);
    key(0, op4);
    EXPECT_EQ(play(30), start);
}

// Among any set of sounding operators, just those are heard that have a way to the output through the set.
TEST_F(Fm, EachAlgorithmRoutesItsOperators) {
    constexpr unsigned out = 16;
    // For each algorithm, the set of places that operators 1 to 4 feed, with `out` as a fifth bit
    // above the operators.
    constexpr std::array<std::array<unsigned, 4>, 8> targets = {{{op2, op3, op4, out},
                                                                 {op3, op3, op4, out},
                                                                 {op4, op3, op4, out},
                                                                 {op2, op4, op4, out},
                                                                 {op2, out, op4, out},
                                                                 {op2 | op3 | op4, out, out, out},
                                                                 {op2, out, out, out},
                                                                 {out, out, out, out}}};
    for (unsigned algorithm = 0; algorithm < targets.size(); ++algorithm) {
        std::vector<Stereo> sounds;
        for (unsigned set = 0; set <= all_operators; ++set) {
            power_on();
            set_up_organ(0);
            write_channel(0, 0xB0, algorithm);
            key(0, set);
            sounds.push_back(play(40));

            unsigned heard = out;
            // Operators feed only higher-numbered ones, so going down from 4 settles each target
            // first. With algorithm 0 and operators 1, 2 and 4, operator 4 is heard, but 2 leads
            // to the absent 3 and 1 leads to 2, so neither is. Removing an operator must change
            // the sound just when it is heard; the smaller set has a lower number and is already
            // in `sounds`.
            for (int n = 3; n >= 0; --n) {
                heard |= bit(set, n) && (targets[algorithm][n] & heard) != 0 ? 1 << n : 0;
                EXPECT_EQ(sounds[set] != sounds[set & ~(1 << n)], bit(heard, n))
                    << "algorithm " << algorithm << ", operator " << n + 1 << " in set " << set;
            }
        }
    }
}

TEST_F(Fm, OperatorOneIsHeardASampleLateAndFeedbackRoughensIt) {
    const auto steepest_step = [](unsigned feedback) {
        power_on();
        set_up_organ(0);
        write_channel(0, 0xB0, feedback << 3 | 7);
        key(0, op1);
        const Samples wave = play(500).left;
        EXPECT_EQ(wave[0], 0);
        EXPECT_GT(wave[1], 0);
        int steepest = 0;
        for (std::size_t i = 1; i < wave.size(); ++i) {
            steepest = std::max(steepest, std::abs(wave[i] - wave[i - 1]));
        }
        return steepest;
    };
    // A pure 440 Hz sine at full level climbs at most 8168 * 2 * pi * 440 / 22050, about 1024 a
    // sample.
    EXPECT_LT(steepest_step(0), 1100);
    EXPECT_GT(steepest_step(4), 2 * steepest_step(0));
    EXPECT_GT(steepest_step(7), 2 * steepest_step(4));
}

TEST_F(Fm, ChannelsArePannedSummedAndClipped) {
    for (unsigned channel = 0; channel < 6; ++channel) {
        set_up_organ(channel);
        write_channel(channel, 0xB4, channel == 4 ? 0x80 : 0x40);
        key(channel, all_operators);
    }
    write_operators(4, all_operators, 0x40, 16); // 12 dB down: a quarter
    const Stereo sound = play(1000);
    // Channel 4 is alone on the left, where four operators at a quarter add up to one full level.
    // The other five channels add up to 20 full levels on the right, far beyond 16 bits.
    EXPECT_NEAR(peak(sound.left), full_level, 50);
    EXPECT_EQ(*std::max_element(sound.right.begin(), sound.right.end()), 32767);
    EXPECT_EQ(*std::min_element(sound.right.begin(), sound.right.end()), -32768);
}

TEST_F(Fm, TheDacReplacesTheSixthChannelWhichWaitsMeanwhile) {
    const auto start_note = [] {
        power_on();
        set_up_organ(5);
        write_operators(5, op4, 0x70, 20);
        write_channel(5, 0xB4, 0x80);
        key(5, op4);
        play(50);
    };
    start_note();
    const Stereo uninterrupted = play(200);

    start_note();
    write(0x2B, 0x80);
    EXPECT_EQ(peak(play(10).left), 0);
    // Each level is (value - 0x80) * 32, sent only to the left because the DAC follows the sixth
    // channel's panning.
    for (const auto& [value, level] : {std::pair{0x00, -4096}, std::pair{0x80, 0}, std::pair{0xFF, 4064}}) {
        write(0x2A, value);
        EXPECT_EQ(play(100), (Stereo{Samples(100, level), Samples(100, 0)}));
    }
    write(0x2B, 0);
    // 310 samples have passed under the DAC, yet the note goes on as if none had.
    EXPECT_EQ(play(200), uninterrupted);
}

TEST_F(Fm, TheLfoSwingsLevelAndPitchAtItsRate) {
    set_up_organ(0);
    tune(0, 6, 1083);
    write_operators(0, op4, 0x60, 0x80);
    write_channel(0, 0xB4, 0xC0 | 3 << 4 | 7);
    key(0, op4);
    const auto expect_sound = [](double down, double pitch_ratio) {
        const Samples sound = play(100).left;
        EXPECT_NEAR(decibels_down(peak(sound)), down, 0.5);
        EXPECT_NEAR(pitch(sound) / note_hz(6, 1083), pitch_ratio, 0.003);
    };
    expect_sound(0, 1);

    // The slowest rate has a period of 5778 samples.
    write(0x22, 0x08);
    expect_sound(0, 0.952);
    // With the 100 samples just played, this centres the next 100 on the half period, 2889, where
    // the level is lowest and the pitch highest.
    play(5778 / 2 - 150);
    expect_sound(11.9, 1.048);
    write_operators(0, op4, 0x60, 0);
    expect_sound(0, 1.046);
    write(0x22, 0x00);
    expect_sound(0, 1);
}

TEST_F(Fm, TimersOverflowAfterTheirPeriods) {
    struct Case {
        unsigned high_a, low_a, b, mode, samples, status;
    };
    // Timer A counts 1024 less its ten-bit value, timer B 16 times 256 less its value, at about
    // 2.416 counts a sample. So 0xF0 and 3 make 963, leaving 61 counts or 26 samples, and 200
    // leaves 56 * 16 = 896 counts or 371 samples.
    for (const Case& c : std::initializer_list<Case>{{0x00, 0, 0, 0x05, 424, 1},
                                                     {0xF0, 3, 0, 0x05, 26, 1},
                                                     {0xFF, 3, 0, 0x05, 1, 1},
                                                     {0x00, 0, 200, 0x0A, 371, 2}}) {
        power_on();
        write(0x25, c.low_a);
        write(0x24, c.high_a);
        write(0x26, c.b);
        write(0x27, c.mode);
        for (int round = 0; round < 2; ++round) {
            for (unsigned sample = 0; sample < c.samples; ++sample) {
                ASSERT_EQ(YM2612Read(sample % 4), 0) << sample << " of " << c.samples;
                write(0x27, c.mode); // must not restart a running timer
                play(1);
            }
            EXPECT_EQ(YM2612Read(1), c.status);
            // The result tells whether the interrupt is raised. Writing the status into bits 4 and
            // 5 clears the flags, and the second round shows that the timer has reloaded itself.
            EXPECT_TRUE(YM2612Write(0, 0x27));
            EXPECT_FALSE(YM2612Write(1, c.mode | c.status << 4));
        }
    }
}

TEST_F(Fm, ATimerThatIsStoppedOrNotReportedLeavesTheStatusClear) {
    // Mode 3 runs both timers without reporting them, and mode 12 reports without running them.
    // 2000 samples outlast both full periods, 424 and 1696.
    for (const unsigned mode : {0x03, 0x0C}) {
        write(0x27, mode);
        play(2000);
        EXPECT_EQ(YM2612Read(0), 0);
    }
}

TEST_F(Fm, InCompositeModeTimerAKeysTheThirdChannelAndAppliesItsLevels) {
    set_up_organ(2);
    write(0x27, 0x81);
    // Levels written in this mode wait for timer A. The first overflow, after 424 samples, mutes
    // operators 1 to 3 and keys the channel, leaving operator 4 alone. Its new level of 8, or 6
    // dB, waits likewise for the next overflow, 200 + 224 samples later.
    write_operators(2, op1 | op2 | op3, 0x40, 0x7F);
    EXPECT_EQ(peak(play(424).left), 0);
    EXPECT_NEAR(peak(play(200).left), full_level, 10);
    write_operators(2, op4, 0x40, 8);
    EXPECT_NEAR(peak(play(224).left), full_level, 10);
    EXPECT_NEAR(peak(play(200).left), full_level / 2.0, 10);
}

TEST_F(Fm, AResetStopsVoicesDacAndTimers) {
    set_up_organ(0);
    key(0, all_operators);
    write(0x2A, 0xFF);
    write(0x2B, 0x80);
    write(0x27, 0x0F);
    write_channel(5, 0xB4, 0x80);
    play(2000);

    YM2612ResetChip();
    EXPECT_EQ(peak(play(2000).left), 0);
    EXPECT_EQ(YM2612Read(0), 0);
    write(0x2B, 0x80);
    // The DAC's last value, 0xFF, outlives the reset, but the sixth channel's panning is back to
    // both sides.
    EXPECT_EQ(play(1), (Stereo{{4064}, {4064}}));
}

TEST_F(Fm, RandomWritesGiveTheSameSamplesOnEveryHost) {
    for (const auto& [rate, expected] : {std::pair{sound_speed_lowest, 2262433907U}, std::pair{22050, 1102739493U},
                                         std::pair{sound_speed_highest, 3442412216U}}) {
        power_on(rate);
        std::mt19937 random(1);
        u32 hash = 0;
        for (int step = 1; step <= 20000; ++step) {
            write_at_random(random);
            const Stereo sound = play(random() % 4);
            // The status is folded in as well, so a timer that overflows at another sample changes
            // the hash.
            hash = fingerprint(fingerprint(hash + YM2612Read(0), sound.left), sound.right);
            if (step % 7000 == 0) {
                YM2612ResetChip();
            }
        }
        EXPECT_EQ(hash, expected) << rate << " Hz";
    }
}

} // namespace
