#include "sound/sn76496.h"

#include <algorithm>
#include <array>

namespace {

// Times are counted in 1/65536 of an output sample.
constexpr u32 STEP = 65536;
constexpr int clocks_per_tick = 16;

// Channels 0 to 2 are the tones. Each channel has two registers: its period or control, then its attenuation.
constexpr unsigned tones = 3;
constexpr unsigned noise_channel = 3;

constexpr u32 noise_preset = 0x0F35;
constexpr u32 white_feedback = 0x12000;
constexpr u32 periodic_feedback = 0x8000;
constexpr unsigned rate_of_last_tone = 3;

constexpr u32 highest_sample = 0x7FFF;
constexpr u32 loudest_volume = highest_sample / tones;

struct Channel {
    u32 period = 0; // from one edge to the next
    u32 count = 0;  // until the next edge
    u32 volume = 0;
    bool output = false;

    // The channel's share of the next sample: its volume times the time that its output is high.
    // Averaging over the sample in this way keeps high notes from aliasing harshly.
    template <typename Edge>
    u32 next_sample(Edge output_after_edge) {
        u32 high = 0;
        u32 left = STEP;
        while (count <= left) {
            high += output ? count : 0;
            left -= count;
            count = period;
            output = output_after_edge(output);
        }
        count -= left;
        return (high + (output ? left : 0)) * volume;
    }
};

struct Psg {
    u32 update_step = 0; // one tick of the chip's counters
    std::array<u32, 16> volume_table{};
    std::array<u16, tones> tone_periods{}; // in ticks
    unsigned noise_rate = 0;
    unsigned last_register = 0;
    u32 noise_shift_register = noise_preset;
    u32 noise_feedback = 0;
    std::array<Channel, 4> channels;
};

Psg sn;

// Each attenuation is 2 dB below the one before, and the last is silence.
std::array<u32, 16> make_volume_table(u8 gain) {
    constexpr double fifth_of_a_decibel = 1.023292992;
    constexpr double two_decibels = 1.258925412;

    double volume = loudest_volume;
    for (int step = 0; step < gain; ++step) {
        volume *= fifth_of_a_decibel;
    }
    std::array<u32, 16> table{};
    for (u32& entry : std::span(table).first(15)) {
        entry = static_cast<u32>(std::min<double>(volume, loudest_volume));
        volume /= two_decibels;
    }
    return table;
}

void update_noise_period() {
    sn.channels[noise_channel].period =
        sn.noise_rate == rate_of_last_tone ? 2 * sn.channels[tones - 1].period : sn.update_step << (5 + sn.noise_rate);
}

void set_tone_period(unsigned tone, u32 high_six_bits, u32 low_four_bits) {
    sn.tone_periods[tone] = high_six_bits << 4 | low_four_bits;
    sn.channels[tone].period = sn.update_step * std::max<u32>(sn.tone_periods[tone], 1);
    if (tone == tones - 1 && sn.noise_rate == rate_of_last_tone) {
        update_noise_period();
    }
}

void set_noise_control(u32 control) {
    sn.noise_rate = bits(control, 0, 2);
    sn.noise_feedback = bit(control, 2) ? white_feedback : periodic_feedback;
    sn.noise_shift_register = noise_preset;
    sn.channels[noise_channel].output = bit(noise_preset, 0);
    update_noise_period();
}

bool shift_noise() {
    u32& shift_register = sn.noise_shift_register;
    shift_register = (bit(shift_register, 0) ? shift_register ^ sn.noise_feedback : shift_register) >> 1;
    return bit(shift_register, 0);
}

s16 next_sample() {
    u32 sum = sn.channels[noise_channel].next_sample([](bool /*output*/) { return shift_noise(); });
    for (Channel& tone : std::span(sn.channels).first<tones>()) {
        sum += tone.next_sample([](bool output) { return !output; });
    }
    return static_cast<s16>(std::min(sum / STEP, highest_sample));
}

} // namespace

void SN76496Init(int clock, u8 gain, int rate) {
    const auto tick = static_cast<u32>(static_cast<double>(rate) * STEP * clocks_per_tick / clock);
    const u32 noise_feedback = sn.noise_feedback; // only the noise control register sets it

    sn = {};
    sn.update_step = tick;
    sn.volume_table = make_volume_table(gain);
    sn.noise_feedback = noise_feedback;
    sn.channels.fill({.period = tick, .count = tick});
    sn.channels[noise_channel].output = bit(noise_preset, 0);
}

// A byte with its top bit set chooses a register and gives its low four bits. Any other byte gives the
// high six bits of the register chosen last, which only the tone periods have.
void SN76496Write(u8 value) {
    const bool latch = bit(value, 7);
    if (latch) {
        sn.last_register = bits(value, 4, 3);
    }
    const unsigned channel = sn.last_register / 2;
    const bool attenuation = bit(sn.last_register, 0);
    const u32 nibble = bits(value, 0, 4);

    if (!attenuation && channel != noise_channel) {
        const u32 period = sn.tone_periods[channel];
        set_tone_period(channel, latch ? bits(period, 4, 6) : bits(value, 0, 6), latch ? nibble : bits(period, 0, 4));
    } else if (latch && attenuation) {
        sn.channels[channel].volume = sn.volume_table[nibble];
    } else if (latch) {
        set_noise_control(nibble);
    }
}

void SN76496Update(std::span<s16> samples) {
    // A silent channel's next edge is put off beyond these samples, since nobody would hear it.
    const u32 duration = samples.size() * STEP;
    for (Channel& channel : sn.channels) {
        if (channel.volume == 0 && channel.count <= duration) {
            channel.count += duration;
        }
    }
    for (s16& sample : samples) {
        sample = next_sample();
    }
}
