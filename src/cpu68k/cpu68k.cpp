/*
 * Defines the 68000's registers, work RAM and time counters, and starts them afresh from the reset
 * vectors.
 */
#include "cpu68k/cpu68k.h"

#include "common/bus68k.h"

#include <algorithm>

cpu68k_regfile regs;
const u8* cpu68k_rom;
u32 cpu68k_romlen;
std::array<u8, cpu68k_ram_size + cpu68k_ram_spare> cpu68k_ram;
int cpu68k_clocks;
int cpu68k_frames;
bool cpu68k_frozen;

void cpu68k_reset() {
    constexpr u32 stack_vector = 0;
    constexpr u32 pc_vector = 4;

    std::fill_n(cpu68k_ram.begin(), cpu68k_ram_size, 0);
    regs.pc = mem68k_fetch<u32>(pc_vector);
    regs.regs[reg_a7] = mem68k_fetch<u32>(stack_vector);
    // 0x2000 | 0x0700 = 0x2700: supervisor mode at interrupt level 7, with trace and the condition
    // codes clear.
    regs.sr = sr_supervisor | sr_interrupt_mask;
    regs.stop = 0;
    cpu68k_frames = 0;
    cpu68k_clocks = 0;
    cpu68k_empty_cache();
}

void cpu68k_endfield() {
    cpu68k_clocks = 0;
}
