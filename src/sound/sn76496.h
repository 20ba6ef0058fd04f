// The SN76496 programmable sound generator: three square waves and a noise source behind one port.
#pragma once

#include "common/types.h"

#include <span>

// Silences the chip, clocked at `clock` Hz and giving `rate` samples a second. `gain` makes the quieter
// volumes louder, in steps of 0.2 dB.
void SN76496Init(int clock, u8 gain, int rate);

void SN76496Write(u8 value);

// Fills `samples` with the next mono samples, from 0 to 32767.
void SN76496Update(std::span<s16> samples);
