// The built-in font: 128 glyphs of 6x10 pixels, one byte a row, top row first.
#pragma once

#include "common/types.h"

#include <array>

constexpr int glyph_count = 128;
constexpr int glyph_width = 6;
constexpr int glyph_height = 10;

constexpr u8 glyph_column_mask(int column) {
    return 0x80 >> column;
}

// A zero byte follows the last glyph.
using FontData = std::array<u8, glyph_count * glyph_height + 1>;

extern const FontData velmorant_font;
