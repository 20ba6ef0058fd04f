// Branches, jumps, calls and returns. They only set the PC; the block's epilogue goes there.
#include "compiler/compile_flags.h"
#include "compiler/compile_op.h"
#include "compiler/compile_operands.h"

using namespace ppc;

namespace {

constexpr Operand stack_push{ot_apredec, OperandSize::longword, reg_a7 - reg_a0, 0};
constexpr Operand stack_pop{ot_apostinc, OperandSize::longword, reg_a7 - reg_a0, 0};

void push_return_address(const Instruction& op) {
    addi(reg_result, reg_pc, op.bytes);
    store_operand(stack_push, reg_result);
}

} // namespace

void translate_nop(const Instruction& /*op*/) {}

// No host branch is needed: the distance to the target is shifted by 32, to nothing, unless the condition holds.
// It is measured at run time because a branch drops whatever the PC holds above the bus's 24 bits.
void translate_bcc(const Instruction& op) {
    constexpr unsigned bit_of_32 = 5;
    const Reg shift = work_register();
    compile_cc(op.condition, shift, bit_of_32);
    xori(shift, shift, 1U << bit_of_32);
    addi(reg_pc, reg_pc, op.bytes);
    li32(r0, op.src.value);
    subf(r0, reg_pc, r0);
    slw(r0, r0, shift);
    add(reg_pc, reg_pc, r0);
}

void translate_dbra(const Instruction& op) {
    Label expired;
    const Reg counter = load_for_update(op.dst);
    addi(reg_result, counter, -1);
    store_update(op.dst);
    addi(reg_pc, reg_pc, op.bytes);
    cmpwi(reg_result, -1);
    beq(expired);
    li32(reg_pc, op.src.value);
    bind(expired);
}

void translate_bsr(const Instruction& op) {
    push_return_address(op);
    li32(reg_pc, op.src.value);
}

// The target comes first, since it may depend on A7.
void translate_jsr(const Instruction& op) {
    compile_ea(op.src, reg_source);
    push_return_address(op);
    mr(reg_pc, reg_source);
}

void translate_jmp(const Instruction& op) {
    compile_ea(op.src, reg_pc);
}

void translate_rts(const Instruction& /*op*/) {
    load_operand(stack_pop, reg_pc);
}
