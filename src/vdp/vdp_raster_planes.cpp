// The raster renderer's passes over name tables: the two scroll planes and the window.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

constexpr int pair_width = 2 * cell_size;

// Draws line `y` of `count` neighbouring cells, whose entries follow one another from `entries` on.
void draw_cells(RasterLine line, const u8* entries, int count, u32 y, u8* out) {
    const u32 pattern_bytes = line.pattern_bytes();
    const u32 upright = y * pattern_row_bytes & (pattern_bytes - 1);
    const u32 flipped = pattern_bytes - pattern_row_bytes - upright;
    for (int cell = 0; cell < count; ++cell) {
        const NameEntry entry = name_entry(entries + cell * name_entry_bytes);
        const u8* const row = vram_at(entry.pattern() * pattern_bytes + (entry.vflip() ? flipped : upright));
        const CellStyle& style = style_of(entry);
        store_strip(out + cell * cell_size, style.decoder->decode(row) | style.attributes);
    }
}

// The screen's cells from `first` up to, but without, `end`.
struct CellRange {
    int first;
    int end;
};

CellRange window_cells(RasterLine line) {
    const int cells = screen_cells();
    const bool below_boundary = static_cast<int>(line.visible / cell_size) >= window_down().boundary();
    if (below_boundary == window_down().beyond()) {
        return {0, cells};
    }
    const int boundary = std::min(2 * window_across().boundary(), cells);
    return window_across().beyond() ? CellRange{boundary, cells} : CellRange{0, boundary};
}

u32 hscroll_line(u32 line) {
    switch (hscroll_mode()) {
    case HScrollMode::whole_screen: return 0;
    case HScrollMode::first_eight_lines: return line % cell_size;
    case HScrollMode::per_cell: return line - line % cell_size;
    case HScrollMode::per_line: break;
    }
    return line;
}

// A plane of 96 columns shows only its first row, and after a line's first cell only 32 columns of that.
constexpr u32 invalid_columns = 96;
constexpr u32 columns_shown_of_invalid = 32;

// Cells of a line that can be drawn in one go, since their entries follow one another in the name table.
struct Run {
    u32 column;
    u32 y;
    int cells;

    void limit(int most) { cells = std::min(cells, most); }
};

// A scroll plane as one line sees it. Its cells are counted from the first that is drawn.
class ScrolledPlane {
public:
    // `window_end` is the screen's first cell after a window on the left, or 0.
    ScrolledPlane(RasterLine line, Plane plane, int window_end)
        : line_(line), plane_(plane), x_(hscroll(plane, hscroll_line(line.visible))),
          // A plane that lines up with the pairs of cells is not disturbed by the window.
          skipped_(x_ % pair_width != 0 ? window_end : 0) {}

    void draw(LayerLine& layer) const {
        const int hidden_pixels = static_cast<int>(x_ % cell_size);
        const int cells = screen_cells() - skipped_ + (hidden_pixels != 0 ? 1 : 0);
        u8* const out = layer.at(skipped_ * cell_size - hidden_pixels);
        for (int cell = 0; cell < cells;) {
            Run run = {.column = x_ / cell_size + skipped_ + cell, .y = line_.y, .cells = cells - cell};
            displace_beside_window(run, cell);
            scroll_vertically(run, cell);
            wrap(run, cell);
            const u8* entries = name_entries(name_table(plane_), plane_columns(), line_.row(run.y), run.column);
            draw_cells(line_, entries, run.cells, run.y, out + cell * cell_size);
            cell += run.cells;
        }
    }

private:
    // Beside the window, what shows of the first pair of cells is taken from the pair after it.
    void displace_beside_window(Run& run, int cell) const {
        const int displaced = x_ % pair_width < cell_size ? 2 : 1;
        if (skipped_ != 0 && cell < displaced) {
            run.column += 2;
            run.limit(displaced - cell);
        }
    }

    void scroll_vertically(Run& run, int cell) const {
        if (!two_cell_vscroll()) {
            run.y += vscroll(plane_, 0);
            return;
        }
        // Where the horizontal scroll cuts a pair of cells, the first one or two cells have no scroll word.
        const int unscrolled = static_cast<int>((x_ % pair_width + cell_size - 1) / cell_size);
        if (cell < unscrolled) {
            run.limit(unscrolled - cell);
        } else {
            run.y += vscroll(plane_, cell - unscrolled);
            run.limit(2 - (cell - unscrolled) % 2);
        }
    }

    void wrap(Run& run, int cell) const {
        if (plane_columns() == invalid_columns) {
            run.y %= cell_size;
            run.column &= (cell == 0 ? invalid_columns : columns_shown_of_invalid) - 1;
            run.limit(cell == 0 ? 1 : static_cast<int>(columns_shown_of_invalid - run.column));
        } else {
            run.y &= plane_rows() * line_.cell_height() - 1;
            run.column &= plane_columns() - 1;
            run.limit(static_cast<int>(plane_columns() - run.column));
        }
    }

    RasterLine line_;
    Plane plane_;
    u32 x_;
    int skipped_; // the screen's cells before the first that is drawn
};

} // namespace

void vdp_newlayer(RasterLine line, LayerLine& layer, Plane plane) {
    const CellRange window = plane == Plane::a ? window_cells(line) : CellRange{0, 0};
    const int window_end = window.first == 0 ? window.end : 0;
    if (window_end < screen_cells()) {
        ScrolledPlane(line, plane, window_end).draw(layer);
        layer.trim();
    }
}

void vdp_newwindow(RasterLine line, LayerLine& layer) {
    const CellRange window = window_cells(line);
    if (window.first < window.end) {
        const u8* entries = name_entries(window_table(), vdp_40_cells() ? 64 : 32, line.row(line.y), window.first);
        draw_cells(line, entries, window.end - window.first, line.y, layer.at(window.first * cell_size));
    }
}
