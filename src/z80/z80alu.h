// The Z80's operations that more than one page of opcodes uses, with their effect on the flags.
#pragma once

#include "z80/z80decode.h"

namespace z80 {

inline bool carry() {
    return (F::read() & flag_c) != 0;
}

// Replaces the flags in `changed`, and keeps the others.
inline void update_flags(u8 changed, u8 flags) {
    F::write((F::read() & ~changed) | flags);
}

inline void set_flags_but_carry(u8 flags) {
    F::write((F::read() & flag_c) | flags);
}

// In the order of their rows.
enum class Alu { add, add_carry, subtract, subtract_carry, bit_and, bit_xor, bit_or, compare };

// For the carry forms, carry() is read for both the result and the table index before regAF is
// assigned, so the two agree on the incoming flag.
template <Alu Operation>
void accumulate(u8 value) {
    const u8 a = A::read();
    if constexpr (Operation == Alu::add) {
        regAF = make_word(a + value, rgfAdd[a][value]);
    } else if constexpr (Operation == Alu::add_carry) {
        regAF = make_word(a + value + carry(), rgfAddc[a][value][carry()]);
    } else if constexpr (Operation == Alu::subtract) {
        regAF = make_word(a - value, rgfSub[a][value]);
    } else if constexpr (Operation == Alu::subtract_carry) {
        regAF = make_word(a - value - carry(), rgfSubc[a][value][carry()]);
    } else if constexpr (Operation == Alu::bit_and) {
        regAF = make_word(a & value, ZSPTable[a & value] | flag_h);
    } else if constexpr (Operation == Alu::bit_xor) {
        regAF = make_word(a ^ value, ZSPTable[a ^ value]);
    } else if constexpr (Operation == Alu::bit_or) {
        regAF = make_word(a | value, ZSPTable[a | value]);
    } else {
        // Compare takes the flags of a subtraction but leaves A alone.
        F::write(rgfSub[a][value]);
    }
}

void increment(auto target) {
    const u8 result = target.read() + 1;
    // rgfInc is indexed by the new value, whereas rgfDec below is indexed by the old one: INC on
    // 0x7F and DEC on 0x80 both look up entry 0x80.
    set_flags_but_carry(rgfInc[result]);
    target.write(result);
}

void decrement(auto target) {
    const u8 value = target.read();
    set_flags_but_carry(rgfDec[value]);
    target.write(value - 1);
}

inline void add_word(u16& pair, u16 value) {
    // The flags need the old pair, so they come before the sum. N and the undocumented bits are
    // cleared, because only H and C are let through. As `value` is a copy, adding a pair to itself
    // doubles it.
    const u8 flags = addition_flags(pair, value, false);
    update_flags(flags_undocumented | flag_h | flag_n | flag_c, flags & (flag_h | flag_c));
    pair += value;
}

inline void exchange_with_stack(u16& pair) {
    const u16 stacked = read_word(m_rgbStack);
    write_word(m_rgbStack, std::exchange(pair, stacked));
}

// In the order of their rows: left and right by turns.
enum class Shift { rlc, rrc, rl, rr, sla, sra, sll, srl };

struct Shifted {
    u8 value;
    bool carry;
};

// RL on 0x80 with carry set gives 0x01 and carry out; SRA on 0x81 gives 0xC0 and carry out, since
// bit 7 is fed back in.
template <Shift Kind>
Shifted shift(u8 value) {
    const auto left = [value](bool incoming) { return Shifted{static_cast<u8>(value << 1 | incoming), bit(value, 7)}; };
    const auto right = [value](bool incoming) {
        return Shifted{static_cast<u8>(value >> 1 | incoming << 7), bit(value, 0)};
    };
    switch (Kind) {
    case Shift::rlc: return left(bit(value, 7));
    case Shift::rrc: return right(bit(value, 0));
    case Shift::rl: return left(carry());
    case Shift::rr: return right(carry());
    case Shift::sla: return left(false);
    case Shift::sra: return right(bit(value, 7));
    case Shift::sll: return left(true);
    case Shift::srl: return right(false);
    }
}

constexpr bool is_bit_test(Opcode op) {
    return op.quarter() == 1;
}

// What follows a CB prefix: a shift, BIT, RES or SET.
template <Opcode Op>
void bit_operation(auto target) {
    constexpr u8 mask = 1 << Op.row();
    const u8 value = target.read();
    if constexpr (Op.quarter() == 0) {
        // The shift must come before F is written, because RL and RR take their incoming bit from
        // the old carry.
        const Shifted result = shift<Shift{Op.row()}>(value);
        F::write(ZSPTable[result.value] | flag_if(result.carry, flag_c));
        target.write(result.value);
    } else if constexpr (is_bit_test(Op)) {
        // BIT never writes its target back, so a memory operand sees a read only.
        set_flags_but_carry(rgfBit[value][Op.row()]);
    } else if constexpr (Op.quarter() == 2) {
        // RES and SET leave F untouched. With row 3 the mask is 0x08, so RES turns 0xFF into 0xF7.
        target.write(value & ~mask);
    } else {
        target.write(value | mask);
    }
}

} // namespace z80
