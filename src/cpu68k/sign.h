// Values are kept unsigned; these read them as two's complement.
#pragma once

#include "common/types.h"

#include <concepts>
#include <type_traits>

template <std::unsigned_integral T>
constexpr std::make_signed_t<T> as_signed(T value) {
    return static_cast<std::make_signed_t<T>>(value);
}

template <std::unsigned_integral T>
constexpr u32 sign_extend(T value) {
    return static_cast<u32>(as_signed(value));
}
