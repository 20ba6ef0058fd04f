// Instructions that move data, or rearrange it within a register.
#include "compiler/compile_flags.h"
#include "compiler/compile_op.h"
#include "compiler/compile_operands.h"

using namespace ppc;

void translate_move(const Instruction& op) {
    load_operand(op.src, reg_result);
    logic_flags(op.flags, reg_result);
    store_operand(op.dst, reg_result);
}

void translate_movea(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_MOVEA", OperandSize::word);
    load_operand(op.src, reg_result);
    extend_sign(reg_result, width);
    store_operand(op.dst.with_size(OperandSize::longword), reg_result);
}

void translate_move_from_sr(const Instruction& op) {
    srwi(reg_result, reg_sr, reg_sr_shift);
    store_operand(op.src, reg_result);
}

void translate_lea(const Instruction& op) {
    compile_ea(op.src, reg_result);
    store_operand(op.dst.with_size(OperandSize::longword), reg_result);
}

void translate_clr(const Instruction& op) {
    checked_width(op.size, "i_CLR");
    load_for_update(op.src); // the 68000 reads before it clears, which a port notices
    li(reg_result, 0);
    clear_flags(op.flags, flag_n | flag_v | flag_c);
    set_flags(op.flags, flag_z);
    store_update(op.src);
}

void translate_exg(const Instruction& op) {
    const Reg destination = load_both_operands(op);
    store_operand(op.src, destination);
    store_operand(op.dst, reg_source);
}

void translate_swap(const Instruction& op) {
    rotlwi(reg_result, load_for_update(op.src), 16);
    logic_flags(op.flags, reg_result);
    store_update(op.src);
}

void translate_ext(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_EXT", OperandSize::word);
    load_operand(op.src, reg_result);
    extend_sign(reg_result, width / 2);
    logic_flags(op.flags, reg_result);
    store_operand(op.src, reg_result);
}
