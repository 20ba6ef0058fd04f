// The YM2612's insides, shared by its registers (fm.cpp), its sample loop (fm_samples.cpp) and its saved
// state (fm_state.cpp). Channels are indexed from 0; operators go by their usual numbers, 1 to 4.
#pragma once

#include "common/types.h"
#include "sound/fm_envelope.h"
#include "sound/fm_tables.h"
#include "sound/fm_timers.h"

#include <array>
#include <optional>

namespace fm_register {

// The whole chip's, in part I only.
constexpr unsigned lfo = 0x22;
constexpr unsigned timer_a_high = 0x24;
constexpr unsigned timer_a_low = 0x25;
constexpr unsigned timer_b = 0x26;
constexpr unsigned mode = 0x27;
constexpr unsigned keys = 0x28;
constexpr unsigned dac_data = 0x2A;
constexpr unsigned dac_enable = 0x2B;

// An operator's: bits 0-1 of the address choose the channel within its part, bits 2-3 the slot.
constexpr unsigned detune_multiple = 0x30;
constexpr unsigned total_level = 0x40;
constexpr unsigned key_scale_attack = 0x50;
constexpr unsigned tremolo_decay = 0x60;
constexpr unsigned sustain_rate = 0x70;
constexpr unsigned sustain_level_release = 0x80;

// A channel's: bits 0-1 choose it.
constexpr unsigned frequency_low = 0xA0;
constexpr unsigned frequency_high = 0xA4;
constexpr unsigned special_frequency_low = 0xA8;
constexpr unsigned special_frequency_high = 0xAC;
constexpr unsigned feedback_algorithm = 0xB0;
constexpr unsigned panning_sensitivity = 0xB4;
constexpr unsigned voices_end = panning_sensitivity + 3;

constexpr unsigned part_two = 0x100;

// The first address of the group that an operator's or a channel's register belongs to.
constexpr unsigned operator_kind(unsigned address) {
    return address & 0xF0;
}

constexpr unsigned channel_kind(unsigned address) {
    return address & 0xFC;
}

// The address of one channel's register of the given kind.
constexpr unsigned of_channel(unsigned kind, unsigned channel) {
    return channel < 3 ? kind + channel : part_two + kind + channel - 3;
}

} // namespace fm_register

// The number of the operator in each slot of a channel's registers.
inline constexpr std::array<unsigned, 4> fm_operator_numbers = {1, 3, 2, 4};

// A value of the key register.
struct FmKeys {
    u8 value;

    bool names_a_channel() const { return bits(value, 0, 2) != 3; }
    unsigned channel() const { return bits(value, 0, 2) + (bit(value, 2) ? 3 : 0); }
    bool down(unsigned slot) const { return bit(value, 3 + fm_operator_numbers[slot]); }
};

struct FmFrequency {
    // A write to a high frequency register waits in a latch: the block, and the F-number's top three bits.
    static constexpr u8 latch_mask = 0x3F;
    static constexpr u8 highest_key_code = 31;

    static FmFrequency from_registers(u8 latch, u8 low, const FmRateTables& tables);

    u32 count = 0;   // the phase step before detune and multiple
    u8 key_code = 0; // the pitch in quarters of an octave, for detune and key scaling
};

struct FmOperator {
    static constexpr u32 total_level_unit = 8; // the register's 0.75 dB in the envelope's whole steps
    static constexpr u32 highest_total_level = 127 * total_level_unit;

    FmEnvelope envelope;
    u32 phase = 0; // bits 16 to 25 are the point of the sine wave
    bool keyed = false;

    // As the registers set them.
    u8 detune = 0;
    u8 multiple = 1; // in halves
    u8 key_scale_shift = 3;
    bool tremolo = false;
    u32 total_level = 0;        // in the envelope's whole steps
    u32 total_level_in_use = 0; // in composite mode it waits for timer A

    u32 phase_step = 0;

    // With the LFO applied. That moves far more slowly than the samples come, so these are kept ready.
    u32 modulated_level = 0;
    u32 modulated_step = 0;

    // The attack starts from whatever level the last note has left.
    void key_on() {
        if (!keyed) {
            keyed = true;
            phase = 0;
            envelope.state = EnvelopeState::attack;
        }
    }

    void key_off() {
        if (keyed && envelope.held()) {
            envelope.state = EnvelopeState::release;
        }
        keyed = false;
    }
};

// What the LFO does to one channel at the moment.
struct FmSwing {
    static constexpr s32 whole_pitch = 1024;

    s32 tremolo = 0; // in the envelope's whole steps
    s32 vibrato = 0; // as a share of `whole_pitch`

    bool operator==(const FmSwing&) const = default;
};

struct FmChannel {
    std::array<FmOperator, 4> slots;
    std::array<s32, 2> feedback{}; // operator 1's last two outputs, the older first
    FmFrequency frequency;
    FmSwing swing;      // what the operators' modulated values stand for
    bool marked = true; // its phase steps and key scaling are out of date

    u8 algorithm = 0;
    u8 feedback_shift = 0;
    s32 pitch_sensitivity = 0;
    s32 tremolo_depth = 0;
    s32 left_mask = 0; // all ones if the channel is heard on that side
    s32 right_mask = 0;
};

// The LFO's output, `fm_lfo_range` from its lowest to its highest; both are 0 while it is off.
struct FmModulation {
    s32 lfo_amd = 0; // for the amplitude, from 0 upward
    s32 lfo_pmd = 0; // for the pitch, around 0

    bool operator==(const FmModulation&) const = default;
};

struct FmChip {
    static constexpr unsigned special_channel = 2; // the one that the special and composite modes act on
    static constexpr unsigned dac_channel = 5;     // the one that the DAC replaces

    FmChip(int clock, int rate);

    void reset();

    // Stores the value in `registers` and acts on it.
    void write(unsigned address, u8 value);

    std::array<FmChannel, 6> channels;
    bool voices_changed = true; // a channel's or an operator's register was written since the last sample

    u32 lfo_counter = 0;
    u32 lfo_step = 0;
    FmModulation modulation;

    bool dac_enabled = false;
    s32 dac_output = 0;

    std::array<FmFrequency, 3> special_frequencies;
    u8 frequency_latch = 0; // one for all channels of both parts
    u8 special_frequency_latch = 0;
    std::array<u8, 2> address_latches{}; // of part I and part II
    u8 prescaler = 0;                    // only passes through saved states

    // Always the values in effect, also after a reset: a saved state is rebuilt from them.
    std::array<u8, 512> registers{};

    FmRateTables tables;
    FmTimers timers;
};

// Empty before `YM2612Init` and after `YM2612Shutdown`.
extern std::optional<FmChip> FM2612;
