// The arithmetic itself: pure functions from operands to a value and its flags. What a handler does not use
// of them is never computed.
#pragma once

#include "cpu68k/cpu68k.h"
#include "cpu68k/sign.h"

#include <limits>
#include <type_traits>

namespace ops {

template <typename T>
constexpr unsigned width = std::numeric_limits<T>::digits;

template <typename T>
constexpr bool top_bit(T value) {
    return as_signed(value) < 0;
}

// Flags travel in their places in the status register.
constexpr u32 flag_if(bool condition, u32 flags) {
    return static_cast<u32>(condition) * flags;
}

template <typename T>
struct Result {
    T value;
    u32 flags;
};

// N and Z follow from the value. X goes with C, for the forms that write it.
template <typename T>
constexpr Result<T> result(T value, bool carry = false, bool overflow = false) {
    return {value, flag_if(top_bit(value), sr_negative) | flag_if(value == 0, sr_zero) |
                       flag_if(overflow, sr_overflow) | flag_if(carry, sr_carry | sr_extend)};
}

template <typename T>
constexpr Result<T> add(T d, T s) {
    std::make_signed_t<T> sum = 0;
    const bool overflow = __builtin_add_overflow(as_signed(d), as_signed(s), &sum);
    return result(static_cast<T>(sum), static_cast<T>(sum) < s, overflow);
}

template <typename T>
constexpr Result<T> subtract(T d, T s) {
    std::make_signed_t<T> difference = 0;
    const bool overflow = __builtin_sub_overflow(as_signed(d), as_signed(s), &difference);
    return result(static_cast<T>(difference), d < s, overflow);
}

template <typename T>
constexpr Result<T> add_extended(T d, T s, bool x) {
    const auto sum = static_cast<T>(d + s + x);
    return result(sum, top_bit<T>((d & s) | ((d | s) & ~sum)), top_bit<T>((d ^ sum) & (s ^ sum)));
}

template <typename T>
constexpr Result<T> subtract_extended(T d, T s, bool x) {
    const auto difference = static_cast<T>(d - s - x);
    return result(difference, top_bit<T>((~d & s) | ((~d | s) & difference)), top_bit<T>((d ^ s) & (d ^ difference)));
}

constexpr int low_digit(u8 digits) {
    return digits & 0x0F;
}

// The decimal operations correct the binary result; V tells that the correction turned its top bit.
constexpr Result<u8> add_decimal(u8 d, u8 s, bool x) {
    const int binary = d + s + x;
    const int adjusted = binary + (low_digit(d) + low_digit(s) + x > 9 ? 0x06 : 0);
    const bool carry = adjusted > 0x99;
    const auto sum = static_cast<u8>(adjusted + (carry ? 0x60 : 0));
    return result(sum, carry, top_bit<u8>(~binary & sum));
}

constexpr Result<u8> subtract_decimal(u8 d, u8 s, bool x) {
    const int binary = d - s - x;
    const int adjusted = binary - (low_digit(d) - low_digit(s) - x < 0 ? 0x06 : 0);
    const bool borrow = adjusted < 0;
    const auto difference = static_cast<u8>(adjusted - (borrow ? 0x60 : 0));
    return result(difference, borrow, top_bit<u8>(binary & ~difference));
}

} // namespace ops
