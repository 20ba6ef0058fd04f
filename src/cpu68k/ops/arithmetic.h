// Integer and decimal arithmetic, logic and comparisons.
#pragma once

#include "cpu68k/ops/operands.h"
#include "cpu68k/reg68k.h"

#include <bit>
#include <utility>

namespace ops {

// The operations that take X in only ever clear Z, so that it describes a whole multi-precision number.
template <typename T>
Result<T> chained(Result<T> outcome) {
    // The mask is all ones but for Z, so the other flags pass through and Z survives only if it
    // was already set. When a two-long sum comes to 0x00000001_00000000, the low long is zero and
    // keeps Z, then the high long is 1 and clears it. A program therefore has to set Z before the
    // first step.
    outcome.flags &= reg68k_sr() | ~u32{sr_zero};
    return outcome;
}

// NEG, NEGX and NBCD are their subtractions from zero.
template <Mnemonic M, typename T>
Result<T> calculate(T d, T s) {
    if constexpr (M == OR) {
        // `T` is named because `|` promotes bytes and words to int, which `result` would otherwise
        // deduce.
        return result<T>(d | s);
    } else if constexpr (M == AND) {
        return result<T>(d & s);
    } else if constexpr (M == EOR) {
        return result<T>(d ^ s);
    } else if constexpr (M == ADD) {
        return add(d, s);
    } else if constexpr (M == SUB || M == NEG) {
        return subtract(d, s);
    } else if constexpr (M == ADDX) {
        return chained(add_extended(d, s, extend_flag()));
    } else if constexpr (M == SUBX || M == NEGX) {
        return chained(subtract_extended(d, s, extend_flag()));
    } else if constexpr (M == ABCD) {
        return chained(add_decimal(d, s, extend_flag()));
    } else {
        static_assert(M == SBCD || M == NBCD);
        return chained(subtract_decimal(d, s, extend_flag()));
    }
}

template <int N, bool Flags, OneOf<OR, AND, EOR, ADD, SUB, ADDX, SUBX, ABCD, SBCD> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    // The source is read before the destination is located, since both may step the same register.
    // SUBX.B -(A0),-(A0) from A0 = 0x1002 takes its source at 0x1001 and its destination at
    // 0x1000.
    const auto s = source<N>(ipc).read();
    const auto d = destination<N>(ipc);
    write_result<N, Flags>(d, calculate<Tag::value>(d.read(), s));
}

template <int N, bool Flags, OneOf<NEG, NEGX, NBCD> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    const auto operand = source<N>(ipc);
    // NBCD of 0x25 with X clear: -0x25, less 6 for the low digit and 0x60 for the borrow, leaves
    // 0x75 in the byte, which is 100 - 25.
    write_result<N, Flags>(operand, calculate<Tag::value>(Value<N>{0}, operand.read()));
}

template <int N, bool Flags, OneOf<ADDA, SUBA> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    // A word is widened by its sign and the whole register takes part: ADDA.W of 0xFFFE to 0x1000
    // gives 0x0FFE. No flags are written.
    const u32 s = sign_extend(source<N>(ipc).read());
    const auto d = destination<N, u32>(ipc);
    d.write(Tag::value == ADDA ? d.read() + s : d.read() - s);
}

template <int N, bool Flags>
void execute(Op<CMP>, const cpu68k_ipcrec* ipc) {
    const auto s = source<N>(ipc).read();
    write_flags<N, Flags>(subtract(destination<N>(ipc).read(), s).flags);
}

template <int N, bool Flags>
void execute(Op<CMPA>, const cpu68k_ipcrec* ipc) {
    const u32 s = sign_extend(source<N>(ipc).read());
    write_flags<N, Flags>(subtract(destination<N, u32>(ipc).read(), s).flags);
}

template <int N, bool Flags>
void execute(Op<TST>, const cpu68k_ipcrec* ipc) {
    write_flags<N, Flags>(result(source<N>(ipc).read()).flags);
}

template <int N, bool Flags>
void execute(Op<CLR>, const cpu68k_ipcrec* ipc) {
    const auto operand = source<N>(ipc);
    operand.read(); // the 68000 does, and a port can tell
    write_result<N, Flags>(operand, result(Value<N>{0}));
}

template <int N, bool Flags>
void execute(Op<NOT>, const cpu68k_ipcrec* ipc) {
    const auto operand = source<N>(ipc);
    write_result<N, Flags>(operand, result<Value<N>>(~operand.read()));
}

template <int N, bool Flags>
void execute(Op<SWAP>, const cpu68k_ipcrec* ipc) {
    const auto operand = source<N>(ipc);
    // Turning a long by 16 exchanges its halves. The form has to be long, as a word turned by 16
    // would come back unchanged.
    write_result<N, Flags>(operand, result(std::rotl(operand.read(), 16)));
}

template <int N, bool Flags>
void execute(Op<EXT>, const cpu68k_ipcrec* ipc) {
    using Half = std::conditional_t<sizeof(Value<N>) == 2, u8, u16>;
    // EXT.W on 0x12340080 reads 0x80, widens it to 0xFFFFFF80 and writes back the low word,
    // leaving 0x1234FF80.
    write_result<N, Flags>(source<N>(ipc), result<Value<N>>(sign_extend(source<N, Half>(ipc).read())));
}

template <int N, bool Flags, OneOf<MULU, MULS> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    const u16 s = source<N>(ipc).read();
    const u16 d = destination<N>(ipc).read();
    // Widening to u32 comes first: as promoted ints, 0xFFFF * 0xFFFF would overflow. For MULS the
    // low 32 bits come out the same in unsigned arithmetic.
    const u32 product = Tag::value == MULS ? sign_extend(d) * sign_extend(s) : u32{d} * s;
    write_result<N, Flags>(destination<N, u32>(ipc), result(product));
}

struct Division {
    u16 quotient;
    u16 remainder;
    bool overflow;
};

constexpr Division divide_unsigned(u32 dividend, u16 divisor) {
    const u32 quotient = dividend / divisor;
    return {low_word(quotient), low_word(dividend % divisor), !std::in_range<u16>(quotient)};
}

constexpr Division divide_signed(s32 dividend, s16 divisor) {
    if (dividend == std::numeric_limits<s32>::min()) {
        return {0, 0, true}; // by any word; and by -1 the host's own division would trap
    }
    // Division truncates toward zero, so a remainder takes the dividend's sign: -7 / 2 gives -3
    // and -1.
    const s32 quotient = dividend / divisor;
    return {low_word(quotient), low_word(dividend % divisor), !std::in_range<s16>(quotient)};
}

template <int N, bool Flags, OneOf<DIVU, DIVS> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    const u16 divisor = source<N>(ipc).read();
    if (divisor == 0) {
        // The stacked PC is that of the next instruction, so a return from the handler does not
        // run the division again.
        reg68k_internal_vector(vector_zero_divide, reg68k_pc);
        return;
    }
    const auto d = destination<N, u32>(ipc);
    const Division division = Tag::value == DIVS ? divide_signed(as_signed(d.read()), as_signed(divisor))
                                                 : divide_unsigned(d.read(), divisor);
    if (division.overflow) {
        // The destination keeps its dividend, and Z keeps its old state because there is no
        // quotient to describe.
        write_flags<N, Flags>(sr_overflow | sr_negative | (reg68k_sr() & sr_zero));
        return;
    }
    // N and Z describe the quotient word, not the long that is written. 100000 / 7 leaves
    // 0x000537CD: remainder 5 above quotient 14285.
    write_flags<N, Flags>(result(division.quotient).flags);
    d.write(make_long(division.remainder, division.quotient));
}

} // namespace ops
