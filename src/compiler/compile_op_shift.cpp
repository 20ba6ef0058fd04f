// Shifts and rotations. Like the 68000's, the host's shifts take six bits of their count, so counts that
// exceed the operand need no special case; only a count of zero does.
#include "compiler/compile_flags.h"
#include "compiler/compile_op.h"
#include "compiler/compile_operands.h"

using namespace ppc;

namespace {

constexpr u16 count_mask = 63;
constexpr Reg reg_count = reg_source;

struct Shift {
    Flags flags;
    unsigned width;
    Reg operand;

    unsigned top_bit() const { return width - 1; }
    s16 width_with_extend() const { return static_cast<s16>(width + 1); }
};

// Each of these leaves the result in `reg_result` and writes C, and X and V where it changes them. V is clear
// beforehand and the count is not zero.
using ShiftCode = void (*)(const Shift& shift);

// The last bit out is the one that lies at the operand's `edge` one step before the end.
void shift_with(void (*host_shift)(Reg, Reg, Reg), const Shift& shift, unsigned edge) {
    host_shift(reg_result, shift.operand, reg_count);
    if (shift.flags.want(flags_cx)) {
        addi(r5, reg_count, -1);
        host_shift(r5, shift.operand, r5);
        flags_from_bit(shift.flags, flags_cx, r5, edge);
    }
}

void logical_left(const Shift& shift) {
    shift_with(slw, shift, shift.top_bit());
}

void logical_right(const Shift& shift) {
    shift_with(srw, shift, 0);
}

void arithmetic_left(const Shift& shift) {
    logical_left(shift);
    if (shift.flags.want(flag_v)) {
        // The sign changed on the way unless shifting back gives the operand again.
        slwi(r5, shift.operand, 32 - shift.width);
        slw(r0, r5, reg_count);
        sraw(r0, r0, reg_count);
        xor_(r0, r0, r5);
        flags_from_nonzero(shift.flags, flag_v, r0);
    }
}

void arithmetic_right(const Shift& shift) {
    extend_sign(shift.operand, shift.width);
    shift_with(sraw, shift, 0);
}

// A byte or word that is repeated across the register rotates along with it.
void rotate(const Shift& shift, unsigned carry_bit) {
    for (unsigned filled = shift.width; filled < 32; filled *= 2) {
        rlwimi(shift.operand, shift.operand, filled, 32 - 2 * filled, 31 - filled);
    }
    rotlw(reg_result, shift.operand, reg_count);
    flags_from_bit(shift.flags, flag_c, reg_result, carry_bit);
}

void rotate_left(const Shift& shift) {
    rotate(shift, 0);
}

void rotate_right(const Shift& shift) {
    subfic(reg_count, reg_count, 0);
    rotate(shift, shift.top_bit());
}

// With a count from 1 to the width.
void rotate_left_with_extend(const Shift& shift) {
    load_extend(r6);
    logical_left(shift);
    addi(r5, reg_count, -1);
    slw(r6, r6, r5); // X comes in first
    or_(reg_result, reg_result, r6);
    subfic(r5, reg_count, shift.width_with_extend());
    srw(r6, shift.operand, r5); // then the bits that went out before the last
    or_(reg_result, reg_result, r6);
}

void rotate_right_with_extend(const Shift& shift) {
    subfic(reg_count, reg_count, shift.width_with_extend());
    rotate_left_with_extend(shift);
}

// Cuts a count from a register down, and branches to `unshifted` with the operand as the result and C clear
// if nothing is left of it.
void test_count(const Shift& shift, Label& unshifted) {
    mr(reg_result, shift.operand);
    clear_flags(shift.flags, flag_c);
    andi_rc(reg_count, reg_count, count_mask);
    beq(unshifted);
}

// The same for a rotation through X, where whole turns count for nothing and leave X in C.
void test_count_with_extend(const Shift& shift, Label& unshifted) {
    Label another_turn;
    mr(reg_result, shift.operand);
    load_extend(r0);
    flags_from_bit(shift.flags, flag_c, r0, 0);
    andi_rc(reg_count, reg_count, count_mask);
    bind(another_turn);
    addic_rc(reg_count, reg_count, static_cast<s16>(-shift.width_with_extend()));
    bge(another_turn);
    addic_rc(reg_count, reg_count, shift.width_with_extend());
    beq(unshifted);
}

// A count that is not in a register lies between 1 and 8, and needs no test.
void translate_shift(const Instruction& op, const char* name, ShiftCode code,
                     void (*test)(const Shift&, Label&) = test_count) {
    const Shift shift{op.flags, checked_width(op.size, name), load_both_operands(op)};
    Label shifted;
    clear_flags(op.flags, flag_v);
    if (is_register(op.src.kind)) {
        test(shift, shifted);
    }
    code(shift);
    bind(shifted);
    stdflag_n(op.flags, reg_result);
    stdflag_z(op.flags, reg_result);
    store_update(op.dst);
}

} // namespace

void translate_asl(const Instruction& op) {
    translate_shift(op, "i_ASL", arithmetic_left);
}

void translate_asr(const Instruction& op) {
    translate_shift(op, "i_ASR", arithmetic_right);
}

void translate_lsl(const Instruction& op) {
    translate_shift(op, "i_LSL", logical_left);
}

void translate_lsr(const Instruction& op) {
    translate_shift(op, "i_LSR", logical_right);
}

void translate_rol(const Instruction& op) {
    translate_shift(op, "i_ROL", rotate_left);
}

void translate_ror(const Instruction& op) {
    translate_shift(op, "i_ROR", rotate_right);
}

void translate_roxl(const Instruction& op) {
    translate_shift(op, "i_ROXL", rotate_left_with_extend, test_count_with_extend);
}

void translate_roxr(const Instruction& op) {
    translate_shift(op, "i_ROXR", rotate_right_with_extend, test_count_with_extend);
}
