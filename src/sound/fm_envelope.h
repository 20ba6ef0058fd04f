// The envelope of one YM2612 operator: an attenuation that falls during the attack and rises after it.
#pragma once

#include "common/types.h"
#include "sound/fm_tables.h"

#include <array>
#include <limits>

// Saved states hold these values.
enum class EnvelopeState : u8 { off, release, sustain, decay, attack };

class FmEnvelope {
public:
    // The counter holds the attenuation in 1/65536 of a step of 0.09375 dB.
    static constexpr int fraction_bits = 16;
    static constexpr s32 whole_step = 1 << fraction_bits;
    static constexpr s32 silence = 0x3FFFFFF;

    EnvelopeState state = EnvelopeState::off;
    s32 counter = silence;

    // `rate` has 5 bits; 0 holds the level.
    void set_rate(EnvelopeState during, unsigned rate, const FmRateTables& tables);
    void set_key_scale_rate(unsigned key_scale_rate, const FmRateTables& tables);
    void set_sustain_level(unsigned level);

    // Whether the note is in a stage that a key-off ends.
    bool held() const { return state > EnvelopeState::release; }

    // Advances by one sample and gives the attenuation in whole steps.
    u32 advance() {
        const Stage& current = stage(state);
        const s32 next = counter + current.step;
        if (next < current.limit) [[likely]] {
            counter = next;
        } else {
            advance_at_limit();
        }
        return static_cast<u32>(counter) >> fraction_bits;
    }

private:
    struct Stage {
        s32 limit;    // the counter rises in a straight line while it stays below this
        s32 step = 0; // in one sample
    };

    Stage& stage(EnvelopeState during) { return stages_[static_cast<u8>(during)]; }
    void update_step(EnvelopeState during, const FmRateTables& tables);
    void advance_at_limit();
    void advance_attack();

    std::array<Stage, 5> stages_ = {{
        {.limit = std::numeric_limits<s32>::max()}, // off
        {.limit = silence + 1},                     // release
        {.limit = silence + 1},                     // sustain
        {.limit = 0},                               // decay: the sustain level
        {.limit = 0},                               // attack: a curve, so never below its limit
    }};
    std::array<u8, 5> rate_bases_{};
    u8 key_scale_rate_ = 0;
};
