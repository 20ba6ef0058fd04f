// Eight neighbouring pixels in one word, which is how both renderers draw. A strip has its pixels in memory order,
// and nothing here carries from one byte into the next, so the host's byte order does not matter.
#pragma once

#include "vdp/vdp.h"

#include <bit>
#include <cstring>

using Strip = u64;

// A row of a pattern holds eight colours of four bits, the leftmost in the high half of its first byte.
constexpr u32 pattern_row_bytes = 4;
constexpr int palette_size = 16;

inline Strip load_strip(const u8* pixels) {
    Strip strip;
    std::memcpy(&strip, pixels, sizeof strip);
    return strip;
}

inline void store_strip(u8* pixels, Strip strip) {
    std::memcpy(pixels, &strip, sizeof strip);
}

// Eight times the same byte.
constexpr Strip strip_of(u32 value) {
    return Strip{value} * 0x0101010101010101;
}

// A mask of the pixels that are `least` or more. None may be above 127.
constexpr Strip at_least(Strip strip, u32 least) {
    return ((strip + strip_of(0x80 - least)) >> 7 & strip_of(1)) * 0xFF;
}

// A mask of the pixels that are not transparent.
constexpr Strip opaque_in(Strip colours) {
    return at_least(colours, 1);
}

// `front` where `mask` is set, and `back` elsewhere.
constexpr Strip blend(Strip mask, Strip front, Strip back) {
    return back ^ ((back ^ front) & mask);
}

// What each value of each byte of a pattern row adds to the row's strip.
inline constexpr auto strip_parts = [] {
    std::array<std::array<Strip, 256>, pattern_row_bytes> parts{};
    for (u32 place = 0; place < pattern_row_bytes; ++place) {
        for (u32 value = 0; value < 256; ++value) {
            std::array<u8, sizeof(Strip)> pixels{};
            pixels[2 * place] = value / palette_size;
            pixels[2 * place + 1] = value % palette_size;
            parts[place][value] = std::bit_cast<Strip>(pixels);
        }
    }
    return parts;
}();

// The colours, 0 to 15, of the pattern row at `address`, which is a multiple of four.
inline Strip pattern_row(u32 address, bool hflip) {
    const u8* row = &vdp_vram[low_word(address)];
    const Strip colours =
        strip_parts[0][row[0]] | strip_parts[1][row[1]] | strip_parts[2][row[2]] | strip_parts[3][row[3]];
    return hflip ? __builtin_bswap64(colours) : colours;
}
