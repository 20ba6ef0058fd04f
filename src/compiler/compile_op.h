// The PowerPC code for each 68000 instruction that is translated; the rest are left to their handlers.
//
// Translated code does what the handlers do, with two exceptions: a division that overflows leaves N as it
// was, and a long goes to -(An) in one write rather than as two words.
#pragma once

#include "compiler/instruction.h"

using Translation = void (*)(const Instruction& op);

// Null for a mnemonic that is not translated. An instruction that ends a block sets the PC itself; the others
// leave the step to the caller.
Translation translation_of(Mnemonic mnemonic);

// compile_op_arithmetic.cpp
void translate_add(const Instruction& op);
void translate_adda(const Instruction& op);
void translate_addx(const Instruction& op);
void translate_sub(const Instruction& op);
void translate_suba(const Instruction& op);
void translate_subx(const Instruction& op);
void translate_cmp(const Instruction& op);
void translate_cmpa(const Instruction& op);
void translate_neg(const Instruction& op);
void translate_negx(const Instruction& op);
void translate_mulu(const Instruction& op);
void translate_muls(const Instruction& op);
void translate_divu(const Instruction& op);
void translate_divs(const Instruction& op);

// compile_op_logic.cpp
void translate_logic(const Instruction& op);
void translate_not(const Instruction& op);
void translate_tst(const Instruction& op);
void translate_tas(const Instruction& op);
void translate_bit_operation(const Instruction& op);

// compile_op_move.cpp
void translate_move(const Instruction& op);
void translate_movea(const Instruction& op);
void translate_move_from_sr(const Instruction& op);
void translate_lea(const Instruction& op);
void translate_clr(const Instruction& op);
void translate_exg(const Instruction& op);
void translate_swap(const Instruction& op);
void translate_ext(const Instruction& op);

// compile_op_shift.cpp
void translate_asl(const Instruction& op);
void translate_asr(const Instruction& op);
void translate_lsl(const Instruction& op);
void translate_lsr(const Instruction& op);
void translate_rol(const Instruction& op);
void translate_ror(const Instruction& op);
void translate_roxl(const Instruction& op);
void translate_roxr(const Instruction& op);

// compile_op_flow.cpp
void translate_nop(const Instruction& op);
void translate_bcc(const Instruction& op);
void translate_dbra(const Instruction& op);
void translate_bsr(const Instruction& op);
void translate_jsr(const Instruction& op);
void translate_jmp(const Instruction& op);
void translate_rts(const Instruction& op);
