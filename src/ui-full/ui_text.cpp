/*
 * Expands a one-bit font into ready-made screen pixels, and copies these cells into the bank that
 * drawing goes to. `ui_unpackfont` has to run before text is plotted: until then the glyphs are
 * all zero and come out as black cells.
 */
#include "ui-full/ui_text.h"

#include "ui-full/font.h"
#include "ui-full/ui-console.h"

#include <algorithm>
#include <array>

namespace {

constexpr u16 white = 0xFFFF; // at either depth

using Glyph = std::array<std::array<u16, glyph_width>, glyph_height>;
std::array<Glyph, glyph_count> ui_font;

const Glyph& glyph_for(unsigned char code) {
    // Being unsigned, a code from 128 up cannot turn into a negative index.
    return ui_font[code < glyph_count ? code : '.'];
}

bool cell_fits(int x, int y) {
    return x >= 0 && x + glyph_width <= bank_width && y >= 0 && y + glyph_height <= bank_height;
}

void plot_glyph(const Glyph& glyph, int x, int y) {
    for (const auto& row : glyph) {
        std::ranges::copy(row, ui_uipinfo.at(x, y++));
    }
}

} // namespace

void ui_unpackfont() {
    for (int code = 0; code < glyph_count; ++code) {
        for (int row = 0; row < glyph_height; ++row) {
            const u8 lit = velmorant_font[code * glyph_height + row];
            for (int column = 0; column < glyph_width; ++column) {
                ui_font[code][row][column] = (lit & glyph_column_mask(column)) != 0 ? white : 0;
            }
        }
    }
}

int ui_plotstring(std::string_view text, int x, int y) {
    for (const char character : text) {
        if (cell_fits(x, y)) {
            plot_glyph(glyph_for(character), x, y);
        }
        // Moves on past a cell that was left out too: three characters from x = 10 always return
        // 28.
        x += glyph_width;
    }
    return x;
}
