// The YM2612's look-up tables. An operator works in logarithms: it adds its attenuation to that of a
// point of the sine wave, and only then turns the sum into an amplitude.
#pragma once

#include "common/types.h"

#include <array>

// The amplitude for an attenuation: a row of 256 steps halves it, and bit 0 of the index is the sign.
// Anything beyond the last row is silent.
extern const std::array<s16, 13 * 256 * 2> tl_tab;
constexpr s32 fm_peak_amplitude = 8168;

// One period of a sine wave, as indexes into `tl_tab`.
extern const std::array<u16, 1024> sin_tab;

// One period of the LFO: a triangle from 0 up to `fm_lfo_range` and back.
extern const std::array<s32, 512> OPN_LFO_wave;
constexpr s32 fm_lfo_range = 65536;

// What the chip does in one of its own samples, scaled to one sample of the output.
struct FmRateTables {
    FmRateTables(int clock, int rate);

    double frequency_base; // the chip's samples in one of ours

    std::array<std::array<s32, 32>, 8> detune{}; // phase step, by detune setting and key code
    std::array<s32, 128> envelope_steps{};       // by rate base plus key scale rate
    std::array<u32, 2048> fnumber_counts{};      // phase step in the highest block, by F-number
    std::array<u32, 8> lfo_steps{};
};

// Rates count from this entry of `envelope_steps`, so that a base of 0 stays still under any key scaling.
constexpr unsigned fm_first_rate = 32;
