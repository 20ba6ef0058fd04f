// The Z80 in the console: its RAM, the bus-request and reset lines, the bank register, and the bursts in
// which it catches up with the 68000.
#pragma once

#include "common/types.h"
#include "z80/z80core.h"

#include <array>

constexpr unsigned cpuz80_ram_size = z80_code_size;
constexpr unsigned cpuz80_ram_mask = cpuz80_ram_size - 1;

extern bool cpuz80_on;        // the options can switch the Z80 off for good
extern bool cpuz80_active;    // the Z80 has its bus; the 68000 is not requesting it
extern bool cpuz80_resetting; // the reset line is held
extern u32 cpuz80_bank;       // where on the 68000's bus the 32 KB window lies
extern std::array<u8, cpuz80_ram_size> cpuz80_ram;

// Carries the registers between the core and a saved state; it does not follow the running core.
extern cpuz80_context cpuz80_z80;

// Both clear the RAM and leave the Z80 held in reset, with the 68000 on its bus.
int cpuz80_init();
void cpuz80_reset();

// Hands a loaded `cpuz80_z80` to the core, and drops from `cpuz80_bank` the bits that it cannot have.
void cpuz80_updatecontext();

// Runs the Z80 up to `cpu68k_clocks`; time in which it may not run is skipped.
void cpuz80_sync();

// Offers the field's interrupt; returns what `z80_int` does, or 0 while the reset line is held.
int cpuz80_interrupt();

void cpuz80_endfield();

// The 68000 releases and requests the Z80's bus.
void cpuz80_start();
void cpuz80_stop();

// The 68000 holds and releases the reset line.
void cpuz80_resetcpu();
void cpuz80_unresetcpu();

// Shifts bit 0 of `value` into the top of the nine-bit bank register.
void cpuz80_bankwrite(u32 value);

// Whether the Z80 is in mid-instruction, so that the bus access under way comes through its window.
// Meanwhile no catch-up is made and no interrupt taken, and a reset waits for the end of the burst.
bool cpuz80_executing();
