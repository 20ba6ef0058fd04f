// The raster renderer's passes over name tables: the two scroll planes and the window.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

constexpr int pair_width = 2 * cell_size;

// One line of pixels through one row of a name table.
class NameRow {
public:
    NameRow(RasterLine line, u32 table, u32 columns, u32 y)
        : address_(table + 2 * columns * (y / cell_size >> line.tall)), pattern_bytes_(line.pattern_bytes()),
          upright_offset_(y * pattern_row_bytes & (pattern_bytes_ - 1)),
          flipped_offset_(pattern_bytes_ - pattern_row_bytes - upright_offset_) {}

    Strip cell(u32 column) const {
        const NameEntry entry = name_entry(address_, column);
        const u32 row = entry.pattern() * pattern_bytes_ + (entry.vflip() ? flipped_offset_ : upright_offset_);
        return pattern_row(row, entry.hflip()) | layer_attributes(entry);
    }

private:
    u32 address_;
    u32 pattern_bytes_;
    u32 upright_offset_;
    u32 flipped_offset_;
};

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

// A scroll plane as one line sees it. The cells drawn are counted from 0.
class ScrolledPlane {
public:
    ScrolledPlane(RasterLine line, Plane plane)
        : line_(line), plane_(plane), x_(hscroll(plane, hscroll_line(line.visible))), table_(name_table(plane)),
          columns_(plane_columns()), y_mask_(invalid_width() ? cell_size - 1 : plane_rows() * line.cell_height() - 1) {}

    // Draws from the screen's cell `start` to its right edge. `start` is the end of a window on the left, or 0.
    void draw(LayerLine& layer, int start) const {
        // A plane that lines up with the pairs of cells is not disturbed by the window.
        const int first = x_ % pair_width != 0 ? start : 0;
        const int hidden_pixels = static_cast<int>(x_ % cell_size);
        const int cells = screen_cells() - first + (hidden_pixels != 0 ? 1 : 0);
        const u32 first_column = x_ / cell_size + first;
        u8* const out = layer.at(first * cell_size - hidden_pixels);

        // Beside the window, what shows of the first pair of cells is taken from the pair after it.
        const int displaced = first == 0 ? 0 : 2 - static_cast<int>(first_column % 2);

        // Cells that need a row or a column of their own come one by one, and the rest in one run.
        const int singles = two_cell_vscroll() ? cells : std::max(displaced, 1);
        int cell = 0;
        for (; cell < singles; ++cell) {
            const u32 column = first_column + cell + (cell < displaced ? 2 : 0);
            store_strip(out + cell * cell_size, row(cell).cell(column & column_mask(cell)));
        }
        const NameRow run = row(0);
        const u32 mask = column_mask(cell);
        for (; cell < cells; ++cell) {
            store_strip(out + cell * cell_size, run.cell((first_column + cell) & mask));
        }
    }

private:
    // A plane of 96 columns shows only its first row, and after the line's first cell only 32 columns of that.
    bool invalid_width() const { return columns_ == 96; }

    u32 column_mask(int cell) const { return (invalid_width() && cell > 0 ? 32 : columns_) - 1; }

    NameRow row(int cell) const { return {line_, table_, columns_, (vertical_scroll(cell) + line_.y) & y_mask_}; }

    u32 vertical_scroll(int cell) const {
        if (!two_cell_vscroll()) {
            return vscroll(plane_, 0);
        }
        // Where the horizontal scroll cuts a pair of cells, the first one or two cells have no scroll word.
        const int unscrolled = static_cast<int>((x_ % pair_width + cell_size - 1) / cell_size);
        return cell < unscrolled ? 0 : vscroll(plane_, cell - unscrolled);
    }

    RasterLine line_;
    Plane plane_;
    u32 x_;
    u32 table_;
    u32 columns_;
    u32 y_mask_;
};

} // namespace

void vdp_newlayer(RasterLine line, LayerLine& layer, Plane plane) {
    const CellRange window = plane == Plane::a ? window_cells(line) : CellRange{0, 0};
    const int start = window.first == 0 ? window.end : 0;
    if (start < screen_cells()) {
        ScrolledPlane(line, plane).draw(layer, start);
        // In 32-cell mode the last cell's hidden part would lie inside the line.
        store_strip(layer.at(vdp_width()), 0);
    }
}

void vdp_newwindow(RasterLine line, LayerLine& layer) {
    const CellRange window = window_cells(line);
    const NameRow row(line, window_table(), vdp_40_cells() ? 64 : 32, line.y);
    for (int cell = window.first; cell < window.end; ++cell) {
        store_strip(layer.at(cell * cell_size), row.cell(cell));
    }
}
