// The YM2612 FM synthesiser: six channels of four operators, an LFO, two timers and a DAC.
// Its time passes only as samples are asked of it.
#pragma once

#include "common/types.h"

#include <span>

// Makes the chip, clocked at `clock` Hz and giving `rate` samples a second. Returns 0, or -1 if it
// exists already. Everything below `YM2612Shutdown` needs the chip to exist.
int YM2612Init(int clock, int rate);
void YM2612Shutdown();

void YM2612ResetChip();

// Ports 0 and 2 choose a register of part I and of part II, ports 1 and 3 write it.
// Returns the interrupt line, which the console leaves unconnected.
bool YM2612Write(unsigned port, u8 value);

// The status byte, on every port: bit 0 is timer A's overflow, bit 1 timer B's.
u8 YM2612Read(unsigned port);

// Fills both sides, which have the same length, with the next samples.
void YM2612UpdateOne(std::span<s16> left, std::span<s16> right);

// Passes the chip's records through `state_transfer*`, in whichever direction those are going.
void YM2612_save_state();
