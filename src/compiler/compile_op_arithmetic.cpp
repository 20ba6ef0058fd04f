// Addition, subtraction, comparison, negation, multiplication and division.
#include "compiler/compile_block.h"
#include "compiler/compile_flags.h"
#include "compiler/compile_op.h"
#include "compiler/compile_operands.h"
#include "cpu68k/reg68k.h"

using namespace ppc;

namespace {

// Operations on an address register work on all of it, whatever their size.
Reg load_address_operands(const Instruction& op, const char* name) {
    const unsigned width = checked_width(op.size, name, OperandSize::word);
    load_operand(op.src, reg_source);
    extend_sign(reg_source, width);
    return load_for_update(op.dst.with_size(OperandSize::longword));
}

// The flags of the sum in `reg_result`, except Z, whose rule depends on the instruction.
void sum_flags(Flags flags, Reg destination) {
    addflag_v(flags, reg_source, destination);
    addflag_cx(flags);
    stdflag_n(flags, reg_result);
}

// The same for a difference; `carries` is C, or C and X.
void difference_flags(Flags flags, Reg destination, u8 carries) {
    subflag_v(flags, reg_source, destination);
    subflag_carry(flags, carries);
    stdflag_n(flags, reg_result);
}

// The difference of SUB, CMP and CMPA, with all its flags.
void subtract(Flags flags, unsigned width, Reg destination, u8 carries) {
    if (width == 32) {
        subfc(reg_result, reg_source, destination);
    } else {
        subf(reg_result, reg_source, destination);
    }
    difference_flags(flags, destination, carries);
    stdflag_z(flags, reg_result);
}

void multiply(const Instruction& op, Reg destination) {
    mullw(reg_result, destination, reg_source);
    logic_flags(op.flags.with_size(OperandSize::longword), reg_result);
    store_update(op.dst.with_size(OperandSize::longword));
}

// Follows the test of the divisor. The exception ends the block.
void raise_if_zero(const Instruction& op) {
    Label divisible;
    bne(divisible);
    li(r3, vector_zero_divide);
    addi(r4, reg_pc, op.bytes);
    emit_call(reg68k_internal_vector);
    compile_epilogue(op.block);
    bind(divisible);
}

// Follows the tests of the quotient in `reg_result`, which branch to `overflow` if it does not fit a word.
void finish_division(const Instruction& op, Reg dividend, Label& overflow) {
    Label done;
    mullw(r0, reg_result, reg_source);
    subf(r0, r0, dividend);
    rlwimi(reg_result, r0, 16, 0, 15); // the remainder goes above the quotient
    logic_flags(op.flags, reg_result);
    store_update(op.dst.with_size(OperandSize::longword));
    b(done);

    bind(overflow);
    set_flags(op.flags, flag_v);
    clear_flags(op.flags, flag_c);
    bind(done);
}

} // namespace

void translate_add(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_ADD");
    const Reg destination = load_both_operands(op);
    if (width == 32) {
        addc(reg_result, destination, reg_source);
    } else {
        add(reg_result, destination, reg_source);
    }
    sum_flags(op.flags, destination);
    stdflag_z(op.flags, reg_result);
    store_update(op.dst);
}

void translate_adda(const Instruction& op) {
    const Reg destination = load_address_operands(op, "i_ADDA");
    add(reg_result, destination, reg_source);
    store_update(op.dst.with_size(OperandSize::longword));
}

void translate_addx(const Instruction& op) {
    checked_width(op.size, "i_ADDX");
    const Reg destination = load_both_operands(op);
    load_extend(r0);
    addic_rc(r0, r0, -1); // carries if X is set
    adde(reg_result, destination, reg_source);
    sum_flags(op.flags, destination);
    stickyflag_z(op.flags, reg_result);
    store_update(op.dst);
}

void translate_sub(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_SUB");
    subtract(op.flags, width, load_both_operands(op), flags_cx);
    store_update(op.dst);
}

void translate_suba(const Instruction& op) {
    const Reg destination = load_address_operands(op, "i_SUBA");
    subf(reg_result, reg_source, destination);
    store_update(op.dst.with_size(OperandSize::longword));
}

void translate_subx(const Instruction& op) {
    checked_width(op.size, "i_SUBX");
    const Reg destination = load_both_operands(op);
    load_extend(r0);
    subfic(r0, r0, 0); // carries if X is clear
    subfe(reg_result, reg_source, destination);
    difference_flags(op.flags, destination, flags_cx);
    stickyflag_z(op.flags, reg_result);
    store_update(op.dst);
}

void translate_cmp(const Instruction& op) {
    const unsigned width = checked_width(op.size, "i_CMP");
    subtract(op.flags, width, load_both_operands(op), flag_c);
}

void translate_cmpa(const Instruction& op) {
    subtract(op.flags.with_size(OperandSize::longword), 32, load_address_operands(op, "i_CMPA"), flag_c);
}

void translate_neg(const Instruction& op) {
    const Reg operand = load_for_update(op.src);
    subfic(reg_result, operand, 0);
    negflag_v(op.flags, operand);
    flags_from_nonzero(op.flags, flags_cx, reg_result);
    stdflag_n(op.flags, reg_result);
    stdflag_z(op.flags, reg_result);
    store_update(op.src);
}

void translate_negx(const Instruction& op) {
    const Reg operand = load_for_update(op.src);
    subfic(reg_result, operand, 0);
    load_extend(r0);
    subf(reg_result, r0, reg_result);
    negflag_v(op.flags, operand);
    negxflag_cx(op.flags, operand);
    stdflag_n(op.flags, reg_result);
    stickyflag_z(op.flags, reg_result);
    store_update(op.src);
}

void translate_mulu(const Instruction& op) {
    multiply(op, load_both_operands(op));
}

void translate_muls(const Instruction& op) {
    const Reg destination = load_both_operands(op);
    extsh(reg_source, reg_source);
    extsh(destination, destination);
    multiply(op, destination);
}

void translate_divu(const Instruction& op) {
    Label overflow;
    load_operand(op.src, reg_source);
    clrlwi_rc(reg_source, reg_source, 16);
    raise_if_zero(op);

    const Reg dividend = load_for_update(op.dst.with_size(OperandSize::longword));
    divwu(reg_result, dividend, reg_source);
    rlwinm_rc(r0, reg_result, 0, 0, 15); // the quotient's upper word
    bne(overflow);
    finish_division(op, dividend, overflow);
}

void translate_divs(const Instruction& op) {
    Label overflow;
    load_operand(op.src, reg_source);
    extsh_rc(reg_source, reg_source);
    raise_if_zero(op);

    const Reg dividend = load_for_update(op.dst.with_size(OperandSize::longword));
    divwo(reg_result, dividend, reg_source);
    mfxer(r0);
    rlwinm_rc(r0, r0, 0, 1, 1); // OV: the most negative long by -1, whose quotient is undefined
    bne(overflow);
    extsh(r0, reg_result);
    subf_rc(r0, r0, reg_result);
    bne(overflow);
    finish_division(op, dividend, overflow);
}
