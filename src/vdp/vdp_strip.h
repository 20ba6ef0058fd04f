// Eight neighbouring pixels in one word, which is how both renderers draw. A strip has its pixels in memory order,
// and nothing here carries from one byte into the next, so the host's byte order does not matter.
#pragma once

#include "vdp/vdp.h"

#include <algorithm>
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

// Turns the rows of patterns into strips of colours, 0 to 15, by looking up what each byte adds to the strip.
class RowDecoder {
public:
    explicit constexpr RowDecoder(bool mirrored) {
        for (u32 place = 0; place < pattern_row_bytes; ++place) {
            for (u32 value = 0; value < 256; ++value) {
                std::array<u8, sizeof(Strip)> pixels{};
                pixels[2 * place] = value / palette_size;
                pixels[2 * place + 1] = value % palette_size;
                if (mirrored) {
                    std::ranges::reverse(pixels);
                }
                parts_[place][value] = std::bit_cast<Strip>(pixels);
            }
        }
    }

    Strip decode(const u8* row) const {
        return parts_[0][row[0]] | parts_[1][row[1]] | parts_[2][row[2]] | parts_[3][row[3]];
    }

private:
    std::array<std::array<Strip, 256>, pattern_row_bytes> parts_{};
};

inline constexpr RowDecoder straight_decoder(false);
inline constexpr RowDecoder mirrored_decoder(true);

constexpr const RowDecoder& row_decoder(bool hflip) {
    return hflip ? mirrored_decoder : straight_decoder;
}
