#include "sound/fm_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr int clocks_per_chip_sample = 144;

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
constexpr std::array<T, Size> tabulate(Formula formula) noexcept {
    std::array<T, Size> table{};
    for (std::size_t index = 0; index < Size; ++index) {
        table[index] = static_cast<T>(formula(static_cast<int>(index)));
    }
    return table;
}

constexpr int shift_rounded(int value, int places) {
    return (value + (1 << (places - 1))) >> places;
}

int amplitude(int index) {
    const int step = index / 2 % 256;
    const int row = index / 2 / 256;
    const int precise = static_cast<int>(65536 / std::exp2((step + 1) / 256.0));
    const int magnitude = shift_rounded(precise, 5) * 4 >> row;
    return bit(index, 0) ? -magnitude : magnitude;
}

// By its series: the PowerPC C library's own sine holds an instruction that QEMU's 32-bit processors refuse.
constexpr double sine_of(double angle) {
    double sum = 0;
    double term = angle;
    for (int power = 1; power < 50; power += 2) {
        sum += term;
        term *= -angle * angle / ((power + 1) * (power + 2));
    }
    return sum;
}

int sine_attenuation(int point) {
    // Taken in the middle of each interval, where the sine is never 0.
    const double sine = sine_of((2 * point + 1) * std::numbers::pi / 1024);
    const int precise = static_cast<int>(512 * std::log2(1 / std::abs(sine)));
    return shift_rounded(precise, 1) * 2 + (sine < 0 ? 1 : 0);
}

constexpr int triangle(int point) {
    return std::min(point, 512 - point) * 256;
}

// Four rates make a doubling, in equal quarters; the two slowest stand still and the four fastest are alike.
double envelope_step(int rate, double frequency_base) {
    if (rate < 2) {
        return 0;
    }
    rate = std::min(rate, 60);
    return frequency_base * (1 + rate % 4 * 0.25) * (1 << rate / 4) / 12288 * 65536;
}

} // namespace

const std::array<s16, 13 * 256 * 2> tl_tab = tabulate<s16, tl_tab.size()>(amplitude);
const std::array<u16, 1024> sin_tab = tabulate<u16, sin_tab.size()>(sine_attenuation);
const std::array<s32, 512> OPN_LFO_wave = tabulate<s32, OPN_LFO_wave.size()>(triangle);

FmRateTables::FmRateTables(int clock, int rate)
    : frequency_base(rate == 0 ? 0 : static_cast<double>(clock) / rate / clocks_per_chip_sample) {
    for (unsigned setting = 0; setting < detune.size(); ++setting) {
        const auto& amounts = OPN_DTTABLE[bits(setting, 0, 2)];
        const int sign = bit(setting, 2) ? -1 : 1;
        detune[setting] =
            tabulate<s32, 32>([&](int key_code) { return sign * amounts[key_code] * frequency_base * 64; });
    }
    envelope_steps =
        tabulate<s32, 128>([&](int entry) { return envelope_step(entry - int{fm_first_rate}, frequency_base); });
    fnumber_counts = tabulate<u32, 2048>([&](int fnumber) { return fnumber * frequency_base * 4096; });
    lfo_steps = tabulate<u32, 8>([&](int setting) { return freq_table[setting] * frequency_base; });
}
