// Raw key codes, as the Amiga keyboard numbers them, and the messages that carry them.
#pragma once

#include "common/types.h"

namespace host {

// clang-format off
enum class Key : u8 {
    digit1 = 0x01, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
    q = 0x10, w, e, r, t, y, u, i, o, p,
    a = 0x20, s, d, f, g, h, j, k, l,
    z = 0x31, x, c, v, b, n, m, comma, full_stop, slash,
    enter = 0x44, escape, del,
    up = 0x4C, down, right, left,
    f1 = 0x50, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    help = 0x5F,
};
// clang-format on

// Every raw code is below this.
constexpr unsigned key_count = 128;

constexpr u8 raw_code(Key key) {
    return static_cast<u8>(key);
}

struct KeyMessage {
    Key key;
    bool pressed; // false when the key was released

    bool operator==(const KeyMessage&) const = default;
};

} // namespace host
