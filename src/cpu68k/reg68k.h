// Running the 68000: slices, interrupts and exceptions. The `external` calls work on `regs`; the `internal`
// ones need the working state loaded.
#pragma once

#include "common/types.h"

// Runs whole blocks until `clocks` (above 0) are spent. Returns the clocks run beyond them.
int reg68k_external_execute(int clocks);

// Takes an interrupt, or holds it in `regs.pending` if the mask or a DMA stall refuses it.
void reg68k_external_autovector(int level);
void reg68k_internal_autovector(int level);

constexpr int vector_zero_divide = 5;
constexpr int vector_chk = 6;
constexpr int vector_trapv = 7;
constexpr int vector_privilege_violation = 8;
constexpr int vector_line_a = 10;
constexpr int vector_line_f = 11;
constexpr int vector_autovectors = 24; // plus the level
constexpr int vector_traps = 32;       // plus the number

// Enters an exception's handler on behalf of an instruction, and sets `reg68k_raised`.
void reg68k_internal_vector(int vector, u32 stacked_pc);

// Tells whoever runs a block that an exception has ended it. They clear it beforehand; only forms that
// `may_raise` set it.
extern bool reg68k_raised;
