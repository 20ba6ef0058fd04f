// Single-bit operations, shifts and rotations.
#pragma once

#include "cpu68k/ops/operands.h"

#include <bit>

namespace ops {

// Both handlers write Z.
template <int N, bool Flags, OneOf<BTST, BCHG, BCLR, BSET> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    using T = Value<N>;
    // The bit number wraps at the operand's width: 35 means bit 3 of a long, and 9 means bit 1 of
    // a byte.
    const auto mask = static_cast<T>(1U << source<N, u8>(ipc).read() % width<T>);
    const auto operand = destination<N>(ipc);
    const T value = operand.read();
    write_flags<N, true>(flag_if((value & mask) == 0, sr_zero));
    if constexpr (Tag::value == BCHG) {
        operand.write(value ^ mask);
    } else if constexpr (Tag::value == BCLR) {
        operand.write(value & ~mask);
    } else if constexpr (Tag::value == BSET) {
        operand.write(value | mask);
    }
}

template <int N, bool Flags>
void execute(Op<TAS>, const cpu68k_ipcrec* ipc) {
    const auto operand = source<N>(ipc);
    const u8 value = operand.read();
    // The flags describe the byte as it was before its top bit is set.
    write_flags<N, Flags>(result(value).flags);
    operand.write(value | 0x80);
}

// Counts run up to 63. In 64 bits the operand has room for the last bit out beside it, and no count is a
// special case.
template <typename T>
constexpr Result<T> shift_left(T d, unsigned count, bool arithmetic) {
    const u64 shifted = u64{d} << count;
    const auto value = static_cast<T>(shifted);
    // Shifting the result back restores `d` only if every bit that passed through the sign
    // position equalled the sign. The byte 0x40 shifted by 1 becomes 0x80, which comes back as -64
    // and not 64, so V is set.
    const bool sign_changed = s64{as_signed(value)} >> count != as_signed(d);
    return result(value, (shifted >> width<T> & 1) != 0, arithmetic && sign_changed);
}

template <typename T>
constexpr Result<T> shift_right(T d, unsigned count, bool arithmetic) {
    const s64 extended = arithmetic ? s64{as_signed(d)} : s64{d};
    // Doubling first leaves the last bit shifted out at bit 0: 5 >> 1 tests bit 0 of 10 >> 1,
    // which is 1. For a count of 0 it tests the doubled value's own bit 0, which is 0, so C is
    // clear.
    return result(static_cast<T>(extended >> count), (extended * 2 >> count & 1) != 0);
}

template <typename T>
constexpr Result<T> rotate(T d, unsigned count, bool left) {
    const T value = left ? std::rotl(d, static_cast<int>(count)) : std::rotr(d, static_cast<int>(count));
    // The last bit moved has come round to the other end of the value. A byte turned by 8 is
    // unchanged but still sets C from that bit; a count of 0 clears C.
    return result(value, count != 0 && (left ? bit(value, 0) : top_bit(value)));
}

// X sits above the operand, and the two turn as one ring.
template <typename T>
constexpr Result<T> rotate_extended(T d, unsigned count, bool left, bool x) {
    constexpr unsigned ring_width = width<T> + 1;
    // A turn to the right is the rest of the ring to the left: for a byte the ring has 9 bits, and
    // 1 right is 8 left. A right turn by 0 becomes a full turn, which the second term below brings
    // back unchanged.
    const unsigned leftward = left ? count % ring_width : ring_width - count % ring_width;
    const u64 ring = u64{x} << width<T> | d;
    const u64 turned = ring << leftward | ring >> (ring_width - leftward);
    return result(static_cast<T>(turned), (turned >> width<T> & 1) != 0);
}

template <Mnemonic M, typename T>
Result<T> shift(T d, unsigned count) {
    if constexpr (M == ASL || M == LSL) {
        return shift_left(d, count, M == ASL);
    } else if constexpr (M == ASR || M == LSR) {
        return shift_right(d, count, M == ASR);
    } else if constexpr (M == ROL || M == ROR) {
        return rotate(d, count, M == ROL);
    } else {
        return rotate_extended(d, count, M == ROXL, extend_flag());
    }
}

template <int N, bool Flags, OneOf<ASL, ASR, LSL, LSR, ROL, ROR, ROXL, ROXR> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    const unsigned count = source<N, u8>(ipc).read() % 64;
    const auto d = destination<N>(ipc);
    auto outcome = shift<Tag::value>(d.read(), count);
    if (iibs[N].src_kind == ot_dreg && count == 0) {
        // `result` gave X the value of C, which a zero count clears except in ROXL and ROXR. The
        // old X has to be fetched before `write_result` replaces the flags.
        outcome.flags |= flag_if(extend_flag(), sr_extend); // nothing came out, so X stays
    }
    write_result<N, Flags>(d, outcome);
}

} // namespace ops
