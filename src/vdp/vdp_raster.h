// The passes of the raster renderer. Each draws one layer of one line into a buffer of its own, and
// `vdp_renderline` composites the three.
#pragma once

#include "vdp/vdp_scene.h"
#include "vdp/vdp_strip.h"

#include <algorithm>

// A layer's pixel is an index into the colour RAM with its priority on top. A plane's transparent pixels keep
// their cell's palette and priority, since a high-priority cell lifts the shadow even where it shows nothing.
constexpr u8 layer_high_priority = 0x80;

// How an entry turns a row of its pattern into a layer's pixels.
struct CellStyle {
    const RowDecoder* decoder;
    Strip attributes; // the palette and the priority, for all eight pixels
};

// All that makes the style is in the entry's high byte.
inline const CellStyle& style_of(NameEntry entry) {
    static constexpr auto styles = [] {
        std::array<CellStyle, 256> table{};
        for (u32 i = 0; i < table.size(); ++i) {
            const NameEntry styled = {make_word(i, 0)};
            const u32 priority = styled.high_priority() ? layer_high_priority : 0;
            table[i] = {&row_decoder(styled.hflip()), strip_of(priority | styled.palette() * palette_size)};
        }
        return table;
    }();
    return styles[high_byte(entry.word)];
}

// One line of one layer, transparent at first. A margin on either side takes the hidden parts of cells.
class LayerLine {
public:
    u8* at(int x) { return &pixels_[margin + x]; }
    u8 operator[](int x) const { return pixels_[margin + x]; }

    // Clears what cells have left beyond the picture's right edge, which in 32-cell mode is inside the line.
    void trim() { std::fill_n(at(vdp_width()), margin, 0); }

private:
    static constexpr int margin = 2 * cell_size;
    alignas(margin) std::array<u8, margin + vdp_max_width + margin> pixels_{};
};

// The line that is being drawn.
struct RasterLine {
    u32 visible; // counted on the screen
    u32 y;       // counted in the picture, which at double resolution has twice the lines
    u32 tall;    // 1 at double resolution, else 0: the shift from heights on the screen to those in the picture

    u32 cell_height() const { return cell_size << tall; }
    u32 pattern_bytes() const { return cell_height() * pattern_row_bytes; }
    // The row of a name table that holds the table's line `table_y`.
    u32 row(u32 table_y) const { return table_y / cell_size >> tall; }
};

// Draws a scroll plane. It leaves plane A out of a line that the window covers.
void vdp_newlayer(RasterLine line, LayerLine& layer, Plane plane);

// Replaces plane A with the window, where that shows.
void vdp_newwindow(RasterLine line, LayerLine& layer);

// Draws the sprites, and sets `vdp_collision` if two of them meet.
void vdp_sprites(RasterLine line, LayerLine& layer);
