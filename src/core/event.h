// The scheduler: five timed events on every line, with the 68000 running in slices between them.
// All times are values of `cpu68k_clocks`.
#pragma once

#include "common/stall.h"

// Runs the machine with the standard interpreter until the current field has ended.
void event_doframe();

// The line-event step, which every execution mode calls between two slices, with `regs` and
// `cpu68k_clocks` current. It handles each event whose time has come and leaves the budget of the
// next slice, always above 0, in `vdp_nextevent`.
//
// The step goes by the clock alone. A slice therefore just runs down the budget that it started with,
// even when a DMA stall moves the clock and the events on beneath it.
void event_nextevent();

// Lets `clocks` pass without the 68000, and handles the events on the way.
void event_freeze_clocks(int clocks);
