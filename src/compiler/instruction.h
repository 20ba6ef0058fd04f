// The 68000 instruction that is being translated, and what its translation can ask for.
#pragma once

#include "compiler/conventions.h"
#include "cpu68k/cpu68k.h"

struct Operand {
    cpu68k_optype kind;
    OperandSize size;
    unsigned number; // of its data or address register
    u32 value;       // a constant, displacement, address or index field, as decoding left it

    Operand with_size(OperandSize other) const { return {kind, other, number, value}; }
};

// The condition flags that an instruction must write, and the size of the result that they describe.
struct Flags {
    u8 wanted;
    OperandSize size;

    bool want(u8 flags) const { return (wanted & flags) != 0; }
    Flags with_size(OperandSize other) const { return {wanted, other}; }
};

// An instruction with one operand has it in `src`. Its code starts with the PC at its own address.
struct Instruction {
    const cpu68k_ipclist& block;
    Mnemonic mnemonic;
    Condition condition;
    OperandSize size;
    s16 bytes;
    Operand src;
    Operand dst;
    Flags flags;
};

// Starts an instruction: all work registers are free, and nothing has gone wrong.
void begin_instruction();

// The next of r12 down to r7. It is the caller's until the instruction ends or makes a call.
ppc::Reg work_register();

// Says why the instruction cannot be translated. Whatever is emitted for it will make way for a call of its
// handler, so the caller just carries on.
[[gnu::format(printf, 1, 2)]] void reject_instruction(const char* format, ...);
bool instruction_rejected();

// The bits in an operand of `size`. Rejects the instruction in the name of `user` if it is below `smallest`.
unsigned checked_width(OperandSize size, const char* user, OperandSize smallest = OperandSize::byte);
