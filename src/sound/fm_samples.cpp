// The YM2612's sample loop: operators, algorithms, the LFO, the DAC and panning.
#include "sound/fm.h"

#include "sound/fm_chip.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int phase_fraction_bits = 16;
// The counter's top nine bits pick one of the 512 points of `OPN_LFO_wave`, so its overflow at 32
// bits is the wave's own wrap.
constexpr int lfo_fraction_bits = 23;

// One of the envelope's whole steps is four of `tl_tab`, each with its two signs.
constexpr u32 entries_per_level = 8;

void recompute(FmOperator& op, FmFrequency frequency, const FmRateTables& tables) {
    // Detuning the lowest notes downward wraps round.
    const u32 detuned = frequency.count + static_cast<u32>(tables.detune[op.detune][frequency.key_code]);
    // `multiple` counts halves, so 1 gives half the detuned frequency and 2 leaves it as it is.
    op.phase_step = detuned * op.multiple / 2;
    op.envelope.set_key_scale_rate(frequency.key_code >> op.key_scale_shift, tables);
}

void recompute(FmChip& chip, FmChannel& channel) {
    // The channel is recognised by its address, so callers must pass a reference into
    // `chip.channels`, not a copy. Operator 4 keeps the channel's own frequency even in special
    // mode.
    const bool special = &channel == &chip.channels[FmChip::special_channel] && chip.timers.special_mode();
    auto& [op1, op3, op2, op4] = channel.slots;
    recompute(op1, special ? chip.special_frequencies[1] : channel.frequency, chip.tables);
    recompute(op2, special ? chip.special_frequencies[2] : channel.frequency, chip.tables);
    recompute(op3, special ? chip.special_frequencies[0] : channel.frequency, chip.tables);
    recompute(op4, channel.frequency, chip.tables);
    channel.marked = false;
}

FmSwing swing_of(const FmChannel& channel, FmModulation modulation) {
    return {.tremolo = channel.tremolo_depth * modulation.lfo_amd / fm_lfo_range,
            .vibrato = channel.pitch_sensitivity * modulation.lfo_pmd / fm_lfo_range};
}

// Must run again whenever `phase_step`, `total_level_in_use` or the swing changes, as samples read
// only the results. The step's product is read as signed, so vibrato can lower it: a step of
// 102400 with a vibrato of -16 becomes 100800.
void modulate(FmChannel& channel, FmSwing swing) {
    channel.swing = swing;
    for (FmOperator& op : channel.slots) {
        op.modulated_level = op.total_level_in_use + (op.tremolo ? swing.tremolo : 0);
        // The product is kept to 32 bits, so the vibrato of very high notes wraps round.
        op.modulated_step = op.phase_step + static_cast<s32>(op.phase_step * swing.vibrato) / FmSwing::whole_pitch;
    }
}

void apply_voice_changes(FmChip& chip) {
    for (FmChannel& channel : chip.channels) {
        if (channel.marked) {
            recompute(chip, channel);
        }
        // Unmarked channels need this too, since a new total level or sensitivity alters the
        // modulated values without touching the phase steps. It follows `recompute`, whose steps
        // it reads.
        modulate(channel, swing_of(channel, chip.modulation));
    }
    chip.voices_changed = false;
}

void advance_lfo(FmChip& chip) {
    FmModulation modulation;
    // With a step of 0 the modulation stays at its zero defaults, which takes any remaining swing
    // out of the channels below.
    if (chip.lfo_step != 0) {
        chip.lfo_counter += chip.lfo_step;
        const s32 wave = OPN_LFO_wave[chip.lfo_counter >> lfo_fraction_bits];
        modulation = {.lfo_amd = wave, .lfo_pmd = wave - fm_lfo_range / 2};
    }
    if (modulation == chip.modulation) {
        return;
    }
    chip.modulation = modulation;
    for (FmChannel& channel : chip.channels) {
        // The division in `swing_of` drops small movements, so a channel's swing often stays the
        // same while the LFO moves.
        if (const FmSwing swing = swing_of(channel, modulation); swing != channel.swing) {
            modulate(channel, swing);
        }
    }
}

// The operator's next sample, taken `offset` points further along its sine wave.
[[gnu::always_inline]] inline s32 sample_at(FmOperator& op, s32 offset) {
    const u32 attenuation = op.envelope.advance() + op.modulated_level;
    // A negative offset wraps correctly because 1024 divides the unsigned range: point 0 with
    // offset -1 gives 1023.
    const u32 point = ((op.phase >> phase_fraction_bits) + offset) % sin_tab.size();
    op.phase += op.modulated_step;
    const u32 index = attenuation * entries_per_level + sin_tab[point];
    // The table has 6656 entries, so an attenuation of 832 whole steps or more is silence.
    // Envelope and phase have already moved on by then.
    if (index >= tl_tab.size()) [[unlikely]] {
        return 0;
    }
    return tl_tab[index];
}

// The operator's next sample, with the outputs of others as its input.
[[gnu::always_inline]] inline s32 sample(FmOperator& op, s32 input = 0) {
    // Half the output counts as points of the 1024-point wave, so the peak of 8168 shifts the
    // phase by 4084 points, nearly four cycles.
    return sample_at(op, input >> 1);
}

// The channel's next sample.
s32 FM_CALC_CH(FmChannel& channel) {
    auto& [op1, op3, op2, op4] = channel.slots;

    // Operator 1 is fed its own last two samples, and the others hear it one sample late.
    const auto [older, out1] = channel.feedback;
    // `out1` is a copy, so it remains the previous sample after this store. Two samples of 8000
    // with a shift of 9 give an offset of 125 points.
    channel.feedback = {out1, sample_at(op1, (older + out1) << channel.feedback_shift >> phase_fraction_bits)};

    // Each case samples operators 2, 3 and 4 exactly once, which keeps their envelopes and phases
    // in step with time.
    switch (channel.algorithm) {
    case 0: return sample(op4, sample(op3, sample(op2, out1)));
    case 1: return sample(op4, sample(op3, out1 + sample(op2)));
    case 2: return sample(op4, out1 + sample(op3, sample(op2)));
    case 3: return sample(op4, sample(op2, out1) + sample(op3));
    case 4: return sample(op2, out1) + sample(op4, sample(op3));
    case 5: return sample(op2, out1) + sample(op3, out1) + sample(op4, out1);
    case 6: return sample(op2, out1) + sample(op3) + sample(op4);
    default: return out1 + sample(op2) + sample(op3) + sample(op4);
    }
}

// Brings the waiting total levels into use and keys all four operators; those already keyed play
// on undisturbed. The swing is unchanged, but `modulate` must carry the new levels into
// `modulated_level`.
void key_on_by_timer(FmChip& chip) {
    FmChannel& channel = chip.channels[FmChip::special_channel];
    for (FmOperator& op : channel.slots) {
        op.total_level_in_use = op.total_level;
        op.key_on();
    }
    modulate(channel, channel.swing);
}

// One channel with four operators at their peak reaches 32672, so a second loud one can already
// exceed 16 bits.
s16 clip(s32 level) {
    return static_cast<s16>(std::clamp<s32>(level, std::numeric_limits<s16>::min(), std::numeric_limits<s16>::max()));
}

struct StereoSum {
    s32 left = 0;
    s32 right = 0;

    void add(s32 output, const FmChannel& panning) {
        left += output & panning.left_mask;
        right += output & panning.right_mask;
    }
};

StereoSum mix_channels(FmChip& chip) {
    StereoSum sum;
    std::span<FmChannel> voices = chip.channels;
    // The DAC's level goes through the replaced channel's panning masks.
    if (chip.dac_enabled) {
        // The operators that the DAC replaces stand still meanwhile.
        sum.add(chip.dac_output, voices[FmChip::dac_channel]);
        voices = voices.first(FmChip::dac_channel);
    }
    for (FmChannel& channel : voices) {
        sum.add(FM_CALC_CH(channel), channel);
    }
    return sum;
}

} // namespace

void YM2612UpdateOne(std::span<s16> left, std::span<s16> right) {
    FmChip& chip = *FM2612;
    // Done once per call, so registers written between calls are heard from the first sample of
    // the next one.
    if (chip.voices_changed) {
        apply_voice_changes(chip);
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        advance_lfo(chip);
        const StereoSum sum = mix_channels(chip);
        left[i] = clip(sum.left);
        right[i] = clip(sum.right);
        // Timer A advances first in the condition, so it runs in every mode. It goes sample by
        // sample because its overflow can start notes within the block, heard from the following
        // sample.
        if (chip.timers.advance_a() && chip.timers.composite_mode()) {
            key_on_by_timer(chip);
        }
    }
    // Timer B affects no sample here, so the whole block is counted at once.
    chip.timers.advance_b(left.size());
}
