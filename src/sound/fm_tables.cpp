#include "sound/fm_tables.h"

#include "sound/fm_envelope.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace {

constexpr int clocks_per_chip_sample = 144;

// The chip counts a period in 20 bits; an operator's phase has six more here.
constexpr int chip_phase_unit = 64;

// In the highest block, a step of the F-number is 64 of the chip's phase units.
constexpr int fnumber_unit = 64 * chip_phase_unit;

// Detune in the chip's own phase units, by level and key code.
constexpr std::array<std::array<u8, 32>, 4> OPN_DTTABLE = {{
    {},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8},
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16},
    {2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22},
}};

// The LFO counter's step in one of the chip's own samples: from 3.8 Hz to 69.2 Hz.
constexpr std::array<double, 8> freq_table = {307691.45708544, 429840.32698368, 465402.65619456, 492460.95015936,
                                              531888.74993664, 744489.63108864, 3718582.6848768, 5581739.4978816};

template <typename T, std::size_t Size, typename Formula>
constexpr std::array<T, Size> tabulate(Formula formula) {
    std::array<T, Size> table{};
    for (std::size_t index = 0; index < Size; ++index) {
        table[index] = static_cast<T>(formula(static_cast<int>(index)));
    }
    return table;
}

constexpr int shift_rounded(int value, int places) {
    return (value + (1 << (places - 1))) >> places;
}

// The fixed tables are made by the compiler, so that no host's maths library has a say in the samples.
// The two series reach a double's precision over the ranges given.
constexpr int series_terms = 20;

// For x from 0 to 1.
constexpr double power_of_two(double x) {
    double sum = 0;
    double term = 1;
    for (int n = 1; n <= series_terms; ++n) {
        sum += term;
        term *= x * std::numbers::ln2 / n;
    }
    return sum;
}

// For x from 0 to pi.
constexpr double sine(double x) {
    double sum = 0;
    double term = x;
    for (int n = 1; n <= series_terms; ++n) {
        sum += term;
        term *= -x * x / (2 * n * (2 * n + 1));
    }
    return sum;
}

// For x from 1 upward. Squaring doubles the logarithm, which brings its next binary digit to the front.
constexpr int log2_in_512ths(double x) {
    int result = 0;
    while (x >= 2) {
        result += 512;
        x /= 2;
    }
    for (int digit = 256; digit != 0; digit /= 2) {
        x *= x;
        if (x >= 2) {
            result += digit;
            x /= 2;
        }
    }
    return result;
}

constexpr auto loudest_row = tabulate<int, 256>(
    [](int step) { return shift_rounded(static_cast<int>(65536 / power_of_two((step + 1) / 256.0)), 5) * 4; });

constexpr int amplitude(int index) {
    const int magnitude = loudest_row[index / 2 % 256] >> (index / 2 / 256);
    return bit(index, 0) ? -magnitude : magnitude;
}

// The sine is taken in the middle of each interval, where it is never 0. Its second half is the negative one.
constexpr int sine_attenuation(int point) {
    const double magnitude = sine((point % 512 + 0.5) * std::numbers::pi / 512);
    return shift_rounded(log2_in_512ths(1 / magnitude), 1) * 2 + point / 512;
}

constexpr int triangle(int point) {
    return std::min(point, 512 - point) * fm_lfo_range / 256;
}

// Four rates make a doubling, in equal quarters; the two slowest stand still and the four fastest are alike.
double envelope_step(int rate, double frequency_base) {
    constexpr int chip_samples_per_step = 12288; // before any doubling
    if (rate < 2) {
        return 0;
    }
    rate = std::min(rate, 60);
    const double speed = frequency_base * (1 + rate % 4 * 0.25) * (1 << rate / 4);
    return speed / chip_samples_per_step * FmEnvelope::whole_step;
}

} // namespace

constinit const std::array<s16, 13 * 256 * 2> tl_tab = tabulate<s16, tl_tab.size()>(amplitude);
constinit const std::array<u16, 1024> sin_tab = tabulate<u16, sin_tab.size()>(sine_attenuation);
constinit const std::array<s32, 512> OPN_LFO_wave = tabulate<s32, OPN_LFO_wave.size()>(triangle);

FmRateTables::FmRateTables(int clock, int rate)
    : frequency_base(rate == 0 ? 0 : static_cast<double>(clock) / rate / clocks_per_chip_sample) {
    for (unsigned setting = 0; setting < detune.size(); ++setting) {
        const auto& amounts = OPN_DTTABLE[bits(setting, 0, 2)];
        const int sign = bit(setting, 2) ? -1 : 1;
        detune[setting] = tabulate<s32, 32>(
            [&](int key_code) { return sign * amounts[key_code] * frequency_base * chip_phase_unit; });
    }
    envelope_steps =
        tabulate<s32, 128>([&](int entry) { return envelope_step(entry - int{fm_first_rate}, frequency_base); });
    fnumber_counts = tabulate<u32, 2048>([&](int fnumber) { return fnumber * frequency_base * fnumber_unit; });
    lfo_steps = tabulate<u32, 8>([&](int setting) { return freq_table[setting] * frequency_base; });
}
