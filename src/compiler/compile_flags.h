// Code that writes and tests the condition flags in `reg_sr`. A flag is written only if it is wanted, except
// that C and X go together. r0 and r5 are used as scratch; bits are numbered from the lowest.
#pragma once

#include "compiler/instruction.h"

constexpr u8 flags_cx = flag_c | flag_x;

void clear_flags(Flags flags, u8 which);
void set_flags(Flags flags, u8 which);

// Copies one bit of `value` into each of the flags.
void flags_from_bit(Flags flags, u8 which, ppc::Reg value, unsigned bit);

// Clears the flags if all 32 bits of `value` are zero, and sets them otherwise.
void flags_from_nonzero(Flags flags, u8 which, ppc::Reg value);

void stdflag_n(Flags flags, ppc::Reg result);
void stdflag_z(Flags flags, ppc::Reg result);

// The Z of arithmetic that spans several operands: a result that is not zero clears it, and nothing sets it.
void stickyflag_z(Flags flags, ppc::Reg result);

// N and Z from the result; V and C cleared.
void logic_flags(Flags flags, ppc::Reg result);

// V, C and X of the arithmetic in `reg_result`. That of longs must have left its carry in XER.
void addflag_v(Flags flags, ppc::Reg source, ppc::Reg destination);
void addflag_cx(Flags flags);
void subflag_v(Flags flags, ppc::Reg source, ppc::Reg destination);
void subflag_carry(Flags flags, u8 which);
void negflag_v(Flags flags, ppc::Reg operand);
void negxflag_cx(Flags flags, ppc::Reg operand);

// X as 0 or 1.
void load_extend(ppc::Reg target);

// Makes `bit` (below 15) of `target` tell whether the condition holds, and clears its other bits.
void compile_cc(Condition condition, ppc::Reg target, unsigned bit);
