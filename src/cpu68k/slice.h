// The pieces of a slice, which all execution modes share. They need the working state loaded, and each adds
// the clocks that it runs to `cpu68k_clocks`.
#pragma once

#include "common/bus68k.h"
#include "cpu68k/cpu68k.h"
#include "cpu68k/reg68k.h"
#include "cpu68k/working_state.h"

// Code from here up, in the last mirror of the work RAM, may change at any time and is never cached.
constexpr u32 reg68k_stepped_start = 0xFF0000;

inline int reg68k_interrupt_mask() {
    return (reg68k_sr() & sr_interrupt_mask) >> sr_interrupt_shift;
}

// Takes the interrupt that was held back, if the mask now admits it.
inline void reg68k_offer_pending() {
    if (regs.pending != 0 && reg68k_interrupt_mask() < regs.pending) [[unlikely]] {
        reg68k_internal_autovector(regs.pending);
    }
}

// Decodes and runs one instruction at a time, up to one that ends a block or for as long as the longest
// block. Returns the clocks run.
int reg68k_step_run();

// Spends `budget` (above 0) on a STOP that waits, without running it again and again. Returns the clocks charged.
int reg68k_wait_stopped(int budget);

// Runs a block's instructions, up to one that raises an exception. Charges nothing.
inline void reg68k_run_entries(const cpu68k_ipclist& block) {
    const cpu68k_ipcrec* ipc = block.entries.data();
    if (block.may_end_early) [[unlikely]] {
        for (reg68k_raised = false; ipc->handler != nullptr && !reg68k_raised; ++ipc) {
            ipc->handler(ipc);
        }
        return;
    }
    do {
        ipc->handler(ipc);
    } while ((++ipc)->handler != nullptr);
}

// What a loop of `clocks` a pass has run by the time that it uses up `budget` (above 0).
constexpr int reg68k_whole_passes(int clocks, int budget) {
    return ((budget - 1) / clocks + 1) * clocks;
}

// What a block costs when it is entered with `budget` (above 0) clocks left: always its full count, and for
// an idle loop as many passes as use the budget up.
inline int reg68k_block_charge(const cpu68k_ipclist& block, int budget) {
    if (block.idle_loop) [[unlikely]] {
        return reg68k_whole_passes(block.clocks, budget);
    }
    return block.clocks;
}

// Runs the block or the stepped code at the PC. Returns the clocks charged.
inline int reg68k_run_next(int budget) {
    const u32 pc = reg68k_pc & mem68k_address_mask;
    if (pc >= reg68k_stepped_start) [[unlikely]] {
        return reg68k_step_run();
    }
    const cpu68k_ipclist& block = cpu68k_block_at(pc);
    reg68k_run_entries(block);
    const int charge = reg68k_block_charge(block, budget);
    cpu68k_clocks += charge;
    return charge;
}

// A whole slice of `budget` (above 0) clocks. Returns what is left of them: 0, or minus the overrun.
inline int reg68k_run_slice(int budget) {
    reg68k_offer_pending();
    if (regs.stop != 0) [[unlikely]] {
        return budget - reg68k_wait_stopped(budget);
    }
    do {
        budget -= reg68k_run_next(budget);
    } while (budget > 0);
    return budget;
}
