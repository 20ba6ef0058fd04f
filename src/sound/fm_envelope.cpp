#include "sound/fm_envelope.h"

#include <algorithm>

namespace {

// From this rate up an attack takes a single sample.
constexpr unsigned instant_attack_rate = fm_first_rate + 62;
constexpr s32 instant_attack_step = FmEnvelope::silence + 1;

// Sustain levels lie 3 dB apart, except the last, which is 93 dB.
constexpr std::array<s32, 16> SL_TABLE = [] {
    constexpr s32 three_decibels = 32 * FmEnvelope::whole_step;
    std::array<s32, 16> levels{};
    for (s32 level = 0; level < 15; ++level) {
        levels[level] = level * three_decibels;
    }
    levels.back() = 31 * three_decibels;
    return levels;
}();

} // namespace

void FmEnvelope::set_rate(EnvelopeState during, unsigned rate, const FmRateTables& tables) {
    rate_bases_[static_cast<u8>(during)] = rate == 0 ? 0 : fm_first_rate + rate * 2;
    update_step(during, tables);
}

void FmEnvelope::set_key_scale_rate(unsigned key_scale_rate, const FmRateTables& tables) {
    using enum EnvelopeState;
    key_scale_rate_ = key_scale_rate;
    for (const EnvelopeState during : {attack, decay, sustain, release}) {
        update_step(during, tables);
    }
}

void FmEnvelope::set_sustain_level(unsigned level) {
    stage(EnvelopeState::decay).limit = SL_TABLE[level];
}

void FmEnvelope::update_step(EnvelopeState during, const FmRateTables& tables) {
    const unsigned rate = rate_bases_[static_cast<u8>(during)] + key_scale_rate_;
    const bool instant = during == EnvelopeState::attack && rate >= instant_attack_rate;
    stage(during).step = instant ? instant_attack_step : tables.envelope_steps[rate];
}

void FmEnvelope::advance_at_limit() {
    if (state == EnvelopeState::attack) {
        advance_attack();
    } else if (state == EnvelopeState::decay) {
        counter = stage(state).limit;
        state = EnvelopeState::sustain;
    } else {
        counter = silence;
        state = EnvelopeState::off;
    }
}

// Each whole step that the rate covers takes off a sixteenth of the attenuation as well, so the level
// rises fast at first and slowly near the top.
void FmEnvelope::advance_attack() {
    s32 next = counter - stage(EnvelopeState::attack).step;
    if (next >= 0) {
        s32 steps = counter / whole_step - next / whole_step;
        next += steps * whole_step;
        for (; steps > 0 && next >= whole_step; --steps) {
            next -= (next / whole_step / 16 + 1) * whole_step;
        }
    }
    counter = std::max(next, 0);
    if (counter < whole_step) {
        state = EnvelopeState::decay;
    }
}
