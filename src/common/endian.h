// Loads and stores in the 68000's byte order, at any alignment and on any host.
#pragma once

#include "common/types.h"

#include <bit>
#include <concepts>
#include <cstring>

// Turns a host value into a big-endian one, and back.
template <std::unsigned_integral T>
constexpr T big_endian(T value) {
    if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
        return value;
    } else if constexpr (sizeof(T) == 2) {
        return __builtin_bswap16(value);
    } else if constexpr (sizeof(T) == 4) {
        return __builtin_bswap32(value);
    } else {
        return __builtin_bswap64(value);
    }
}

template <std::unsigned_integral T>
T load_be(const u8* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return big_endian(value);
}

template <std::unsigned_integral T>
void store_be(u8* bytes, std::type_identity_t<T> value) {
    value = big_endian(value);
    std::memcpy(bytes, &value, sizeof value);
}
