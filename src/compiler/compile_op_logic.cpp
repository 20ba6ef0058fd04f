// Logic, tests and operations on single bits.
#include "compiler/compile_flags.h"
#include "compiler/compile_op.h"
#include "compiler/compile_operands.h"

using namespace ppc;

void translate_logic(const Instruction& op) {
    const Reg destination = load_both_operands(op);
    switch (op.mnemonic) {
    case Mnemonic::OR: or_(reg_result, destination, reg_source); break;
    case Mnemonic::AND: and_(reg_result, destination, reg_source); break;
    case Mnemonic::EOR: xor_(reg_result, destination, reg_source); break;
    default: reject_instruction("i_OR/i_AND/i_EOR: Invalid instruction\n"); break;
    }
    logic_flags(op.flags, reg_result);
    store_update(op.dst);
}

void translate_not(const Instruction& op) {
    const Reg operand = load_for_update(op.src);
    nor(reg_result, operand, operand);
    logic_flags(op.flags, reg_result);
    store_update(op.src);
}

void translate_tst(const Instruction& op) {
    const Reg operand = work_register();
    load_operand(op.src, operand);
    logic_flags(op.flags, operand);
}

void translate_tas(const Instruction& op) {
    const Reg operand = load_for_update(op.src);
    logic_flags(op.flags, operand);
    ori(reg_result, operand, 0x80);
    store_update(op.src);
}

// The bit's number is taken modulo the operand's width: a long in a register, a byte in memory.
void translate_bit_operation(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_Bxxx");
    const Reg operand = load_both_operands(op);
    const Reg number = reg_source;
    andi_rc(number, number, static_cast<u16>(width - 1));
    if (op.flags.want(flag_z)) {
        srw(r0, operand, number);
        xori(r0, r0, 1);
        flags_from_bit(op.flags, flag_z, r0, 0);
    }
    if (op.mnemonic == Mnemonic::BTST) {
        return;
    }

    li(r5, 1);
    rotlw(r5, r5, number);
    switch (op.mnemonic) {
    case Mnemonic::BCHG: xor_(reg_result, operand, r5); break;
    case Mnemonic::BCLR: andc(reg_result, operand, r5); break;
    case Mnemonic::BSET: or_(reg_result, operand, r5); break;
    default: reject_instruction("i_Bxxx: Invalid instruction\n"); break;
    }
    store_update(op.dst);
}
