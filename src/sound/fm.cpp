// The YM2612's life, its ports and what each register does.
#include "sound/fm.h"

#include "sound/fm_chip.h"

// Empty before `YM2612Init` and after `YM2612Shutdown`. Resetting, writing and reading use it
// without a test, so they may be called only in between.
std::optional<FmChip> FM2612;

namespace {

// The low two bits of a key code, by the F-number's top four bits.
constexpr std::array<u8, 16> OPN_FKTABLE = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3};

// The depths of vibrato in cents, and of tremolo in the envelope's whole steps.
constexpr std::array<double, 8> pmd_table = {0, 3.4, 6.7, 10, 14, 20, 40, 80};
constexpr std::array<s32, 4> amd_table = {0, 15, 63, 127};

// A cent of depth swings the pitch by this share of itself, from lowest to highest.
constexpr double swing_per_cent = 0.00125;

constexpr u8 dac_centre = 0x80;
constexpr s32 dac_gain = 32;
constexpr u8 both_sides = 0xC0;

// One write sets the whole channel: slots whose bit is set are keyed on and the others are keyed
// off. A value that names no channel changes nothing.
void write_keys(FmChip& chip, FmKeys keys) {
    if (!keys.names_a_channel()) {
        return;
    }
    auto& slots = chip.channels[keys.channel()].slots;
    for (unsigned slot = 0; slot < slots.size(); ++slot) {
        if (keys.down(slot)) {
            slots[slot].key_on();
        } else {
            slots[slot].key_off();
        }
    }
}

void write_chip_register(FmChip& chip, unsigned address, u8 value) {
    FmTimers& timers = chip.timers;
    switch (address) {
    // Bit 3 switches the LFO on and the low three bits choose its speed: 0x0B takes step 3 of the
    // table, and 0x03 gives a step of 0, which halts it.
    case fm_register::lfo: chip.lfo_step = bit(value, 3) ? chip.tables.lfo_steps[bits(value, 0, 3)] : 0; break;
    // Timer A's ten bits come in two writes, each keeping the other's share. A high byte of 0x3F
    // and low bits of 2 make 63 * 4 + 2 = 254; writing 1 to the low register then makes it 253.
    case fm_register::timer_a_high: timers.value_a = value << 2 | bits(timers.value_a, 0, 2); break;
    case fm_register::timer_a_low: timers.value_a = bits(timers.value_a, 2, 8) << 2 | bits(value, 0, 2); break;
    case fm_register::timer_b: timers.value_b = value; break;
    case fm_register::mode: timers.set_mode(value); break;
    case fm_register::keys: write_keys(chip, {value}); break;
    // Samples are unsigned around 0x80: 0xFF gives 127 * 32 = 4064, and 0 gives -4096.
    case fm_register::dac_data: chip.dac_output = (value - dac_centre) * dac_gain; break;
    case fm_register::dac_enable: chip.dac_enabled = bit(value, 7); break;
    default: break;
    }
}

void write_operator_register(FmChip& chip, unsigned index, unsigned address, u8 value) {
    FmChannel& channel = chip.channels[index];
    // Bits 2 and 3 of the address choose the slot; the two below them have already chosen the
    // channel.
    FmOperator& op = channel.slots[bits(address, 2, 2)];
    const unsigned nibble = bits(value, 0, 4);
    const unsigned rate = bits(value, 0, 5);

    switch (fm_register::operator_kind(address)) {
    case fm_register::detune_multiple:
        op.detune = bits(value, 4, 3);
        // Counted in halves, so that the setting 0, which means a half, stays a whole number: 0
        // gives 1, and 3 gives 6.
        op.multiple = nibble == 0 ? 1 : nibble * 2;
        channel.marked = true;
        break;
    case fm_register::total_level:
        op.total_level = bits(value, 0, 7) * FmOperator::total_level_unit;
        // In composite mode the special channel's new level is only stored, and the level in use
        // stays as it is.
        if (index != FmChip::special_channel || !chip.timers.composite_mode()) {
            op.total_level_in_use = op.total_level;
        }
        break;
    case fm_register::key_scale_attack:
        // The higher the setting, the smaller the shift: 0 gives 3, and 3 gives 0.
        op.key_scale_shift = 3 - bits(value, 6, 2);
        op.envelope.set_rate(EnvelopeState::attack, rate, chip.tables);
        channel.marked = true;
        break;
    case fm_register::tremolo_decay:
        op.tremolo = bit(value, 7);
        op.envelope.set_rate(EnvelopeState::decay, rate, chip.tables);
        break;
    case fm_register::sustain_rate: op.envelope.set_rate(EnvelopeState::sustain, rate, chip.tables); break;
    // The release nibble is widened to the five bits of the other rates: 15 becomes 31, and 0
    // becomes 1.
    case fm_register::sustain_level_release:
        op.envelope.set_sustain_level(bits(value, 4, 4));
        // The release rate lacks the lowest bit, which counts as set.
        op.envelope.set_rate(EnvelopeState::release, nibble * 2 + 1, chip.tables);
        break;
    default: break; // the SSG-EG registers have no effect on the sound
    }
}

void write_channel_register(FmChip& chip, unsigned index, unsigned address, u8 value) {
    FmChannel& channel = chip.channels[index];
    const bool part_one = address < fm_register::part_two;

    switch (fm_register::channel_kind(address)) {
    // The pitch changes only with this low byte, which joins the high bits latched earlier, so a
    // program must write the high register first.
    case fm_register::frequency_low:
        channel.frequency = FmFrequency::from_registers(chip.frequency_latch, value, chip.tables);
        channel.marked = true;
        break;
    // All channels share this one latch, so a high byte written for another channel in between
    // replaces it. The special frequencies have a latch of their own.
    case fm_register::frequency_high: chip.frequency_latch = value & FmFrequency::latch_mask; break;
    case fm_register::special_frequency_low:
        // Only part one has these registers, so the index is 0 to 2 here. It picks one of the
        // special frequencies, while the mark goes to the special channel whichever is written.
        if (part_one) {
            chip.special_frequencies[index] =
                FmFrequency::from_registers(chip.special_frequency_latch, value, chip.tables);
            chip.channels[FmChip::special_channel].marked = true;
        }
        break;
    case fm_register::special_frequency_high:
        if (part_one) {
            chip.special_frequency_latch = value & FmFrequency::latch_mask;
        }
        break;
    case fm_register::feedback_algorithm: {
        const unsigned feedback = bits(value, 3, 3);
        // 0 is kept apart, and the settings 1 to 7 become shifts of 7 to 13.
        channel.feedback_shift = feedback == 0 ? 0 : feedback + 6;
        channel.algorithm = bits(value, 0, 3);
        break;
    }
    case fm_register::panning_sensitivity:
        // 0xC0 fills both masks with ones, while 0x80 fills only the left one.
        channel.left_mask = bit(value, 7) ? ~0 : 0;
        channel.right_mask = bit(value, 6) ? ~0 : 0;
        channel.tremolo_depth = amd_table[bits(value, 4, 2)];
        // The deepest setting is 80 cents, or 80 * 0.00125 = 0.1 of a whole pitch, with the
        // fraction cut off.
        channel.pitch_sensitivity =
            static_cast<s32>(pmd_table[bits(value, 0, 3)] * swing_per_cent * FmSwing::whole_pitch);
        break;
    default: break;
    }
}

// The registers of the operators and the channels, in either part.
void OPNWriteReg(FmChip& chip, unsigned address, u8 value) {
    const unsigned within_part = bits(address, 0, 2);
    // Each part has three channels, so the low bits 3 name none of them.
    if (within_part == 3) {
        return;
    }
    // Part one holds channels 0 to 2 and part two 3 to 5: low bits of 1 in part two give channel
    // 4.
    const unsigned index = within_part + (address < fm_register::part_two ? 0 : 3);
    if (low_byte(address) < fm_register::frequency_low) {
        write_operator_register(chip, index, address, value);
    } else {
        write_channel_register(chip, index, address, value);
    }
    chip.voices_changed = true;
}

} // namespace

// The latch holds the block in bits 3 to 5 and the F-number's top three bits below it. A latch of
// 0x22 and a low byte of 0x69 give block 4 and F-number 0x269, or 617. Its count is shifted right
// by 7 - 4 = 3, so each block up doubles the pitch. The key code is 4 * 4 plus entry 617 >> 7 = 4
// of the table, which is 0, so 16.
FmFrequency FmFrequency::from_registers(u8 latch, u8 low, const FmRateTables& tables) {
    const unsigned block = bits(latch, 3, 3);
    const unsigned fnumber = make_word(bits(latch, 0, 3), low);
    return {.count = tables.fnumber_counts[fnumber] >> (7 - block),
            .key_code = static_cast<u8>(block << 2 | OPN_FKTABLE[fnumber >> 7])};
}

FmChip::FmChip(int clock, int rate) : tables(clock, rate), timers(tables.frequency_base) {
    // `reset` leaves the DAC's level alone, so it gets its starting value here: the centre, which
    // makes an output of 0.
    write(fm_register::dac_data, dac_centre);
    reset();
}

// The LFO, the DAC's level, the address latches, the key flags and the phases are not touched.
void FmChip::reset() {
    timers = FmTimers(tables.frequency_base);
    // These go through `write`, so the stored registers and the state derived from them agree.
    for (const unsigned address : {fm_register::timer_a_high, fm_register::timer_a_low, fm_register::timer_b,
                                   fm_register::mode, fm_register::dac_enable}) {
        write(address, 0);
    }
    for (FmChannel& channel : channels) {
        for (FmOperator& op : channel.slots) {
            // Set straight to silence, so no note is left fading through its release.
            op.envelope.state = EnvelopeState::off;
            op.envelope.counter = FmEnvelope::silence;
        }
    }
    // Downward, so that the frequency latches are clear before the low registers take them.
    for (unsigned address = fm_register::voices_end - 1; address >= fm_register::detune_multiple; --address) {
        // From the panning registers up the value is 0xC0: both sides sound, with no tremolo and
        // no vibrato.
        const u8 value = address >= fm_register::panning_sensitivity ? both_sides : 0;
        write(address, value);
        write(fm_register::part_two + address, value);
    }
}

void FmChip::write(unsigned address, u8 value) {
    registers[address] = value;
    if (low_byte(address) < fm_register::detune_multiple) {
        write_chip_register(*this, address, value);
    } else {
        OPNWriteReg(*this, address, value);
    }
}

int YM2612Init(int clock, int rate) {
    // A chip that already exists is left as it is, and the caller gets -1.
    if (FM2612) {
        return -1;
    }
    FM2612.emplace(clock, rate);
    return 0;
}

void YM2612Shutdown() {
    FM2612 = std::nullopt;
}

void YM2612ResetChip() {
    FM2612->reset();
}

// Bit 1 of the port chooses the part, and bit 0 tells data from an address: port 2 latches an
// address for part two, and port 3 writes to it. The latch stays, so several values can go to one
// register. The interrupt state is read last, because the write may have changed it.
bool YM2612Write(unsigned port, u8 value) {
    FmChip& chip = *FM2612;
    const unsigned part = bits(port, 1, 1);
    if (bit(port, 0)) {
        chip.write(part * fm_register::part_two + chip.address_latches[part], value);
    } else {
        chip.address_latches[part] = value;
    }
    return chip.timers.irq();
}

// Every port reads as the timers' status.
u8 YM2612Read(unsigned /*port*/) {
    return FM2612->timers.status;
}
