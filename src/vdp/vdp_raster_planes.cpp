// The raster renderer's passes over name tables: the two scroll planes and the window.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

constexpr int pair_width = 2 * cell_size;

// Line `y` of a name table's picture, cell by cell.
class TableLine {
public:
    TableLine(RasterLine line, u32 table, u32 columns, u32 y)
        : entries_(name_entries(table, columns, line.row(y), 0)), pattern_bytes_(line.pattern_bytes()),
          upright_(y * pattern_row_bytes & (pattern_bytes_ - 1)),
          flipped_(pattern_bytes_ - pattern_row_bytes - upright_) {}

    [[gnu::always_inline]] Strip cell(std::size_t column) const {
        const NameEntry entry = name_entry(entries_ + column * name_entry_bytes);
        const u8* const row = vram_at(entry.pattern() * pattern_bytes_ + (entry.vflip() ? flipped_ : upright_));
        const CellStyle& style = style_of(entry);
        return style.decoder->decode(row) | style.attributes;
    }

private:
    const u8* entries_;
    u32 pattern_bytes_;
    // Where the line lies in a pattern, in bytes.
    u32 upright_;
    u32 flipped_;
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

// The masks by which positions in a plane wrap.
struct PlaneWrap {
    u32 y;
    u32 column;
};

// A plane of this width shows only its first row, and after a line's first cell only 32 columns of that.
constexpr u32 invalid_columns = 96;

PlaneWrap plane_wrap(RasterLine line) {
    if (plane_columns() == invalid_columns) {
        return {.y = cell_size - 1, .column = 32 - 1};
    }
    return {.y = plane_rows() * line.cell_height() - 1, .column = plane_columns() - 1};
}

// A scroll plane as one line sees it. Its cells are counted from the first that is drawn.
class ScrolledPlane {
public:
    // `window_end` is the screen's first cell after a window on the left, or 0.
    ScrolledPlane(RasterLine line, Plane plane, int window_end)
        : line_(line), plane_(plane), x_(hscroll(plane, hscroll_line(line.visible))),
          // A plane that lines up with the pairs of cells is not disturbed by the window.
          skipped_(x_ % pair_width != 0 ? window_end : 0) {}

    // Draws the leading cells one by one and the rest in pairs, the last of which may reach into the margin.
    void draw(LayerLine& layer) const {
        const int hidden_pixels = static_cast<int>(x_ % cell_size);
        const int cells = screen_cells() - skipped_ + (hidden_pixels != 0 ? 1 : 0);
        u8* const out = layer.at(skipped_ * cell_size - hidden_pixels);

        int cell = 0;
        for (; cell < leading_cells(); ++cell) {
            store_strip(out + cell * cell_size, leading_cell(cell));
        }
        TableLine source = scrolled_by(vscroll(plane_, 0));
        for (; cell < cells; cell += 2) {
            if (two_cell_vscroll_) {
                source = scrolled_by(vscroll(plane_, cell - unscrolled_));
            }
            store_strip(out + cell * cell_size, source.cell(column_of(cell) & wrap_.column));
            store_strip(out + (cell + 1) * cell_size, source.cell(column_of(cell + 1) & wrap_.column));
        }
    }

private:
    TableLine scrolled_by(u32 scroll) const { return {line_, table_, columns_, (line_.y + scroll) & wrap_.y}; }

    u32 column_of(int cell) const { return x_ / cell_size + skipped_ + cell; }

    // How many cells may have a scroll or a column of their own. They end with the first scrolled pair at the latest.
    int leading_cells() const { return unscrolled_ + (skipped_ != 0 || columns_ == invalid_columns ? 2 : 0); }

    Strip leading_cell(int cell) const {
        // Beside the window, what shows of the plane's first pair of cells is taken from the pair after it.
        const bool displaced = skipped_ != 0 && cell < (x_ % pair_width < cell_size ? 2 : 1);
        const u32 column = column_of(displaced ? cell + 2 : cell) & (cell == 0 ? columns_ - 1 : wrap_.column);
        return scrolled_by(cell < unscrolled_ ? 0 : vscroll(plane_, 0)).cell(column);
    }

    RasterLine line_;
    Plane plane_;
    u32 x_;
    int skipped_; // the screen's cells before the first that is drawn
    bool two_cell_vscroll_ = two_cell_vscroll();
    // Where the horizontal scroll cuts a pair of cells, two-cell scrolling has no word for the first one or two.
    int unscrolled_ = two_cell_vscroll_ ? static_cast<int>((x_ % pair_width + cell_size - 1) / cell_size) : 0;
    u32 table_ = name_table(plane_);
    u32 columns_ = plane_columns();
    PlaneWrap wrap_ = plane_wrap(line_);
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
    const TableLine source(line, window_table(), vdp_40_cells() ? 64 : 32, line.y);
    for (int cell = window.first; cell < window.end; ++cell) {
        store_strip(layer.at(cell * cell_size), source.cell(cell));
    }
}
