// The YM2612's block of a saved state. The records hold the registers and whatever moves by itself;
// the rest of the chip is derived from them after a load.
#include "sound/fm.h"

#include "common/state_transfer.h"
#include "sound/fm_chip.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace {

constexpr std::string_view chip_module = "YM2612";
constexpr int instance = 0;

// A record of one element, as wide as `Stored`. A loaded value is held to the range from 0 to `highest`.
template <typename Stored, typename T>
void transfer(std::string_view module, std::string_view item, T& variable, T highest) {
    auto element = static_cast<Stored>(variable);
    state_transfer<std::make_unsigned_t<Stored>>(module, item, instance, element);
    if (state_loading()) {
        variable = static_cast<T>(std::clamp<Stored>(element, 0, static_cast<Stored>(highest)));
    }
}

template <typename Stored>
void transfer_byte(std::string_view item, u8& variable, u8 highest = 0xFF) {
    transfer<Stored>(chip_module, item, variable, highest);
}

void transfer_general(FmChip& chip) {
    FmTimers& timers = chip.timers;
    u8 irq = timers.irq() ? 1 : 0; // follows from the mask and the status

    state_transfer8(chip_module, "regs", instance, chip.registers);
    transfer_byte<u8>("address", chip.address_latches[0]);
    transfer_byte<u8>("IRQ", irq);
    transfer_byte<u8>("IRQ MASK", timers.irq_mask, FmTimers::overflows);
    transfer_byte<u8>("status", timers.status, FmTimers::overflows);
    transfer_byte<u32>("mode", timers.mode);
    transfer_byte<u8>("prescaler", chip.prescaler);
    transfer_byte<u8>("freq latch", chip.frequency_latch, FmFrequency::latch_mask);
    transfer<s32>(chip_module, "TIMER A", timers.value_a, u16{FmTimers::ticks_a - 1});
    transfer<s32>(chip_module, "TIMER Acnt", timers.counter_a, FmTimers::ticks_a * FmTimers::tick_a);
    transfer_byte<u8>("TIMER B", timers.value_b);
    transfer<s32>(chip_module, "TIMER Bcnt", timers.counter_b, FmTimers::ticks_b * FmTimers::tick_b);
}

void transfer_operator(std::string_view module, FmOperator& op) {
    EnvelopeState state = op.envelope.state;

    state_transfer<u32>(module, "phasecount", instance, op.phase);
    state_transfer<u8>(module, "state", instance, state);
    transfer<s32>(module, "volume", op.envelope.counter, FmEnvelope::silence);
    transfer<s32>(module, "totallevel", op.total_level_in_use, FmOperator::highest_total_level);

    if (state_loading()) {
        op.envelope.state = state <= EnvelopeState::attack ? state : EnvelopeState::off;
    }
}

void transfer_channel(const std::string& module, FmChannel& channel) {
    std::array<u32, 2> feedback{};
    std::copy(channel.feedback.begin(), channel.feedback.end(), feedback.begin());
    state_transfer32(module, "feedback", instance, feedback);
    if (state_loading()) {
        std::transform(feedback.begin(), feedback.end(), channel.feedback.begin(), [](u32 output) {
            return std::clamp(static_cast<s32>(output), -fm_peak_amplitude, fm_peak_amplitude);
        });
    }

    state_transfer<u32>(module, "phasestep", instance, channel.frequency.count);
    for (unsigned slot = 0; slot < channel.slots.size(); ++slot) {
        transfer_operator(module + ".SLOT" + std::to_string(fm_operator_numbers[slot]), channel.slots[slot]);
    }
}

void transfer_special_frequencies(FmChip& chip) {
    auto& frequencies = chip.special_frequencies;
    std::array<u32, 3> counts{};
    std::array<u8, 3> key_codes{};
    for (unsigned i = 0; i < frequencies.size(); ++i) {
        counts[i] = frequencies[i].count;
        key_codes[i] = frequencies[i].key_code;
    }

    state_transfer32(chip_module, "slot3fc", instance, counts);
    transfer_byte<u8>("slot3fh", chip.special_frequency_latch, FmFrequency::latch_mask);
    state_transfer8(chip_module, "slot3kc", instance, key_codes);

    if (state_loading()) {
        for (unsigned i = 0; i < frequencies.size(); ++i) {
            frequencies[i] = {.count = counts[i], .key_code = std::min(key_codes[i], FmFrequency::highest_key_code)};
        }
    }
}

// Every register that is a plain setting is written again. The others act at the moment of the write,
// and their effects have records of their own.
void replay_registers(FmChip& chip) {
    const auto replay = [&chip](unsigned address) { chip.write(address, chip.registers[address]); };
    for (const unsigned address : {fm_register::lfo, fm_register::dac_data, fm_register::dac_enable}) {
        replay(address);
    }
    for (unsigned address = fm_register::detune_multiple; address < fm_register::voices_end; ++address) {
        if (address < fm_register::frequency_low || address >= fm_register::feedback_algorithm) {
            replay(address);
            replay(fm_register::part_two + address);
        }
    }
}

// The channel's own high register usually holds the latch that its frequency was made with. But the
// latch is shared and can be written ahead of time, so the saved count has the last word.
u8 derive_key_code(const FmChip& chip, unsigned index) {
    const u32 count = chip.channels[index].frequency.count;
    const u8 low = chip.registers[fm_register::of_channel(fm_register::frequency_low, index)];
    const u8 high = chip.registers[fm_register::of_channel(fm_register::frequency_high, index)];

    const FmFrequency usual = FmFrequency::from_registers(high, low, chip.tables);
    for (u8 latch = 0; usual.count != count && latch <= FmFrequency::latch_mask; ++latch) {
        const FmFrequency other = FmFrequency::from_registers(latch, low, chip.tables);
        if (other.count == count) {
            return other.key_code;
        }
    }
    return usual.key_code;
}

// An envelope shows whether its key is down, unless the note has died away while held. The key register
// still tells that of the channel that it named last; elsewhere such a key counts as up, which at worst
// lets a repeated key-on be heard.
void derive_key_flags(FmChip& chip, unsigned index) {
    const FmKeys keys{chip.registers[fm_register::keys]};
    const bool named_last = keys.names_a_channel() && keys.channel() == index;
    auto& slots = chip.channels[index].slots;
    for (unsigned slot = 0; slot < slots.size(); ++slot) {
        slots[slot].keyed = slots[slot].envelope.held() || (named_last && keys.down(slot));
    }
}

} // namespace

void YM2612_save_state() {
    FmChip& chip = *FM2612;

    transfer_general(chip);
    for (unsigned index = 0; index < chip.channels.size(); ++index) {
        transfer_channel(std::string(chip_module) + ".CH" + std::to_string(index), chip.channels[index]);
    }
    transfer_special_frequencies(chip);
    transfer_byte<s32>("address1", chip.address_latches[1]);

    if (state_loading()) {
        replay_registers(chip);
        for (unsigned index = 0; index < chip.channels.size(); ++index) {
            chip.channels[index].frequency.key_code = derive_key_code(chip, index);
            derive_key_flags(chip, index);
        }
    }
}
