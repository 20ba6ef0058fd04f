// Code that finds, loads and stores an instruction's operands. Values are zero-extended to 32 bits. Every
// access to memory, the work RAM included, is one call through the bus's page tables.
#pragma once

#include "compiler/instruction.h"

// Where a register lies from `reg_file`; A0 to A7 are 8 to 15.
constexpr s16 register_offset(unsigned index) {
    return static_cast<s16>(index * sizeof(u32));
}

// Puts the address of a memory operand into `target`, and steps the register of (An)+ and -(An). Other
// operands have no address and cost nothing.
void compile_ea(const Operand& operand, ppc::Reg target);

// For a memory operand, `address` is where `compile_ea` put it; it survives only if it is r14 or above.
void compile_eaval(const Operand& operand, ppc::Reg address, ppc::Reg target);
void compile_eastore(const Operand& operand, ppc::Reg address, ppc::Reg value);

// An operand that is only read, or only written.
void load_operand(const Operand& operand, ppc::Reg target);
void store_operand(const Operand& operand, ppc::Reg value);

// An operand that is read and then replaced by `reg_result`, at an address that is found once. The load returns
// a work register.
ppc::Reg load_for_update(const Operand& operand);
void store_update(const Operand& operand);

// Loads the source into `reg_source`, and only then the destination, as for an update.
ppc::Reg load_both_operands(const Instruction& op);

// Extends the sign of a byte or a word.
void extend_sign(ppc::Reg value, unsigned width);
