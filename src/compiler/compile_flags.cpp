/*
 * Emits the PowerPC code that carries condition flags into and out of reg_sr. A writer finds one
 * host bit that holds the answer, such as a sign, a carry or part of a zero count, and rotates it
 * into the place of each wanted flag. compile_cc goes the other way and reduces the flags to one
 * bit of a register. Which flags are wanted is settled at translation time and decides what is
 * emitted.
 */
#include "compiler/compile_flags.h"

#include <array>
#include <bit>

using namespace ppc;

namespace {

// Where a flag lies in `reg_sr`.
constexpr unsigned bit_of(u16 sr_flag) {
    return reg_sr_shift + std::countr_zero(sr_flag);
}

constexpr unsigned bit_c = bit_of(sr_carry);
constexpr unsigned bit_v = bit_of(sr_overflow);
constexpr unsigned bit_z = bit_of(sr_zero);
constexpr unsigned bit_n = bit_of(sr_negative);
constexpr unsigned bit_x = bit_of(sr_extend);

struct FlagPlace {
    u8 flag;
    unsigned bit;
};

constexpr std::array<FlagPlace, 5> places{{
    {flag_v, bit_v},
    {flag_c, bit_c},
    {flag_x, bit_x},
    {flag_n, bit_n},
    {flag_z, bit_z},
}};

// cntlzw gives 32 for zero and less for anything else, so this bit of its count means "zero".
constexpr unsigned counted_zero = 5;

// The mask bounds of the rotate instructions count from the top.
constexpr u32 from_top(unsigned bit) {
    // The remainder serves the neighbours that clear_bit asks for: bit 32 gives 31, and the bit
    // below 0 gives 0.
    return (31 - bit) % 32;
}

// Leaves the rest of target alone. A move downward wraps round: from bit 31 to bit 16 is -15, a
// left rotation by 17.
void insert_bit(Reg target, unsigned to, Reg source, unsigned from) {
    rlwimi(target, source, (to - from) % 32, from_top(to), from_top(to));
}

void extract_bit(Reg target, unsigned to, Reg source, unsigned from) {
    rlwinm(target, source, (to - from) % 32, from_top(to), from_top(to));
}

void clear_bit(Reg target, unsigned bit) {
    // The mask begins below the bit and ends above it, so it wraps round: for bit 17 it covers 15
    // to 31 and 0 to 13 from the top, missing only 14.
    rlwinm(target, target, 0, from_top(bit - 1), from_top(bit + 1));
}

// The operand with which oris and xoris reach a flag.
constexpr u16 upper_mask(unsigned bit) {
    // The flag must lie in bits 16 to 31; for a lower one the mask would be zero.
    return high_word(1U << bit);
}

// Calls `emit` with the bit of each flag among `which` that is to be written.
void for_wanted(Flags flags, u8 which, auto emit) {
    // Wanting C or X makes both wanted, but which still limits them: CMP passes C alone, so X
    // keeps its value.
    const u8 wanted = flags.want(flags_cx) ? flags.wanted | flags_cx : flags.wanted;
    for (const FlagPlace place : places) {
        if ((wanted & which & place.flag) != 0) {
            emit(place.bit);
        }
    }
}

// Leaves `counted_zero` in r0 set if the result, at its size, is zero.
void test_for_zero(Flags flags, Reg result) {
    const unsigned width = checked_width(flags.size, "STDFLAG_Z");
    if (width < 32) {
        // A carry above the operand's size must not count: the byte sum 0x100 is zero.
        clrlwi(r0, result, 32 - width);
        cntlzw(r0, r0);
    } else {
        cntlzw(r0, result);
    }
}

// V, when the sign of `pivot` differs from those of both `first` and `second`.
void overflow_from_signs(Flags flags, unsigned width, Reg pivot, Reg first, Reg second) {
    if (flags.want(flag_v)) {
        // For the byte sum 0x7F + 0x01 = 0x80 the pivot is the result, whose sign differs from
        // both operands', so V is set.
        xor_(r0, first, pivot);
        xor_(r5, second, pivot);
        and_(r0, r0, r5);
        insert_bit(reg_sr, bit_v, r0, width - 1);
    }
}

// The other bits of reg mean nothing. It may be reg_sr itself, so it is only to be read.
struct Answer {
    Reg reg;
    unsigned bit;
};

// Computes a condition into one bit. Two flags are combined by rotating one onto the other: Z lies as far above
// C as N does above V.
Answer evaluate(Condition condition, Reg scratch) {
    const auto inverse_of = [scratch](unsigned bit) {
        nor(scratch, reg_sr, reg_sr);
        return Answer{scratch, bit};
    };
    const auto c_with_z = [](auto combine) {
        rotrwi(r0, reg_sr, bit_z - bit_c);
        combine(r0, r0, reg_sr);
        return Answer{r0, bit_c};
    };
    const auto v_with_n = [](auto combine) {
        rotrwi(r0, reg_sr, bit_n - bit_v);
        combine(r0, r0, reg_sr);
        return Answer{r0, bit_v};
    };
    const auto less_with_z = [scratch](auto combine) {
        rotrwi(r0, reg_sr, bit_n - bit_v);
        // N differing from V means "less". This goes to scratch because r0 is needed again to
        // bring Z onto V, so scratch must not be r0.
        xor_(scratch, r0, reg_sr);
        rotrwi(r0, reg_sr, bit_z - bit_v);
        combine(scratch, scratch, r0);
        return Answer{scratch, bit_v};
    };

    switch (condition) {
    case Condition::HI: return c_with_z(nor);
    case Condition::LS: return c_with_z(or_);
    case Condition::CC: return inverse_of(bit_c);
    case Condition::CS: return {reg_sr, bit_c};
    case Condition::NE: return inverse_of(bit_z);
    case Condition::EQ: return {reg_sr, bit_z};
    case Condition::VC: return inverse_of(bit_v);
    case Condition::VS: return {reg_sr, bit_v};
    case Condition::PL: return inverse_of(bit_n);
    case Condition::MI: return {reg_sr, bit_n};
    case Condition::GE: return v_with_n(eqv);
    case Condition::LT: return v_with_n(xor_);
    case Condition::GT: return less_with_z(nor);
    case Condition::LE: return less_with_z(or_);
    default: reject_instruction("CC: Error\n"); return {};
    }
}

} // namespace

void clear_flags(Flags flags, u8 which) {
    for_wanted(flags, which, [](unsigned bit) { clear_bit(reg_sr, bit); });
}

void set_flags(Flags flags, u8 which) {
    for_wanted(flags, which, [](unsigned bit) { oris(reg_sr, reg_sr, upper_mask(bit)); });
}

void flags_from_bit(Flags flags, u8 which, Reg value, unsigned bit) {
    for_wanted(flags, which, [=](unsigned to) { insert_bit(reg_sr, to, value, bit); });
}

void flags_from_nonzero(Flags flags, u8 which, Reg value) {
    if (flags.want(which)) {
        cntlzw(r0, value);
        xori(r0, r0, 1U << counted_zero);
        flags_from_bit(flags, which, r0, counted_zero);
    }
}

void stdflag_n(Flags flags, Reg result) {
    flags_from_bit(flags, flag_n, result, checked_width(flags.size, "STDFLAG_N") - 1);
}

void stdflag_z(Flags flags, Reg result) {
    if (flags.want(flag_z)) {
        test_for_zero(flags, result);
        insert_bit(reg_sr, bit_z, r0, counted_zero);
    }
}

void stickyflag_z(Flags flags, Reg result) {
    if (flags.want(flag_z)) {
        test_for_zero(flags, result);
        // The other bits must go, or andc would clear more of reg_sr than Z. A result of 5 counts
        // 29, so the inverted bit is set and clears Z; 0 counts 32 and leaves Z as it was.
        extract_bit(r0, bit_z, r0, counted_zero);
        xoris(r0, r0, upper_mask(bit_z));
        andc(reg_sr, reg_sr, r0);
    }
}

void logic_flags(Flags flags, Reg result) {
    clear_flags(flags, flag_v | flag_c);
    stdflag_n(flags, result);
    stdflag_z(flags, result);
}

void addflag_v(Flags flags, Reg source, Reg destination) {
    overflow_from_signs(flags, checked_width(flags.size, "ADDFLAG_V"), reg_result, source, destination);
}

void addflag_cx(Flags flags) {
    const unsigned width = checked_width(flags.size, "ADDFLAG_CX");
    if (width < 32) {
        // With operands that are clear above their size, the carry is the next bit up: 0xFF + 0x01
        // = 0x100 sets bit 8.
        flags_from_bit(flags, flags_cx, reg_result, width);
    } else if (flags.want(flags_cx)) {
        // Adding the carry to zero brings it from XER into bit 0. The code of addflag_v, which
        // comes between the addition and this, leaves XER's carry alone.
        li(r0, 0);
        addze(r0, r0);
        flags_from_bit(flags, flags_cx, r0, 0);
    }
}

void subflag_v(Flags flags, Reg source, Reg destination) {
    overflow_from_signs(flags, checked_width(flags.size, "SUBFLAG_V"), destination, source, reg_result);
}

void subflag_carry(Flags flags, u8 which) {
    if (flags.size != OperandSize::longword) {
        flags_from_bit(flags, which, reg_result, 31); // a borrow makes the difference negative
    } else if (flags.want(which)) {
        li(r0, 1); // the host carries where the 68000 does not borrow
        // No borrow gives 1 + 1 = 2, whose bit 0 is clear; a borrow gives 1 + 0 = 1.
        addze(r0, r0);
        flags_from_bit(flags, which, r0, 0);
    }
}

void negflag_v(Flags flags, Reg operand) {
    if (flags.want(flag_v)) {
        // Only the most negative value is negative both before and after: the byte 0x80 gives
        // 0x80.
        and_(r0, operand, reg_result);
        insert_bit(reg_sr, bit_v, r0, checked_width(flags.size, "NEGXFLAG_V") - 1);
    }
}

void negxflag_cx(Flags flags, Reg operand) {
    if (flags.want(flags_cx)) {
        // Subtracting from zero borrows unless the operand and X are both zero, and then the
        // operand or the result is negative: 0x01 gives 0xFF, and 0xFF gives 0x01.
        or_(r0, operand, reg_result);
        flags_from_bit(flags, flags_cx, r0, checked_width(flags.size, "NEGXFLAG_V") - 1);
    }
}

void load_extend(Reg target) {
    extract_bit(target, 0, reg_sr, bit_x);
}

void compile_cc(Condition condition, Reg target, unsigned bit) {
    if (condition == Condition::T || condition == Condition::F) {
        // These two read no flags, and evaluate would reject them. The constant must fit the
        // signed 16 bits of li, hence the limit on bit.
        li(target, static_cast<s16>(condition == Condition::T ? 1 << bit : 0));
        return;
    }
    const Answer answer = evaluate(condition, target);
    extract_bit(target, bit, answer.reg, answer.bit);
}
