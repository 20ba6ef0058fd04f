// The cell renderer: paints a whole picture from back to front in whole cells. It has no window, no double
// resolution, no limits, masks or collisions of sprites, and one horizontal scroll for each row of cells.
#include "vdp/vdp_scene.h"
#include "vdp/vdp_strip.h"

#include <algorithm>

namespace {

constexpr u32 pattern_bytes = cell_size * pattern_row_bytes;

// The 28 rows of the usual picture and one that scrolls in, also in 30-row mode.
constexpr int drawn_rows = 29;

constexpr int most_sprites = 80;

enum class Priority { low, high };

Priority priority_of(NameEntry entry) {
    return entry.high_priority() ? Priority::high : Priority::low;
}

// The caller's buffer, with margins that take the cells on the picture's edges.
class Frame {
public:
    Frame(vdp_pixel* origin, int stride) : origin_(origin), stride_(stride) {}

    vdp_pixel* at(int x, int y) const { return origin_ + y * stride_ + x; }
    std::ptrdiff_t stride() const { return stride_; }

private:
    vdp_pixel* origin_;
    std::ptrdiff_t stride_;
};

int frame_lines() {
    return (vdp_30_rows() ? 30 : 28) * cell_size;
}

void fill_background(Frame frame) {
    for (int y = 0; y < frame_lines(); ++y) {
        std::fill_n(frame.at(0, y), vdp_max_width, background_colour());
    }
}

// Nothing has been highlighted yet.
void shadow_everything(Frame frame) {
    for (int y = 0; y < frame_lines(); ++y) {
        for (vdp_pixel& pixel : std::span<vdp_pixel, vdp_max_width>(frame.at(0, y), vdp_max_width)) {
            pixel |= vdp_pixel_shadow;
        }
    }
}

// The two ways in which opaque pixels of a cell replace those behind them.
Strip paint(Strip pixels, Strip /*behind*/) {
    return pixels;
}

Strip paint_with_operators(Strip pixels, Strip behind) {
    const Strip light =
        blend(at_least(pixels, shadow_operator), strip_of(vdp_pixel_shadow), strip_of(vdp_pixel_highlight));
    return blend(at_least(pixels, highlight_operator), (behind & strip_of(vdp_pixel_colour)) | light, pixels);
}

bool is_blank(const u8* pattern) {
    return (load_strip(pattern) | load_strip(pattern + 8) | load_strip(pattern + 16) | load_strip(pattern + 24)) == 0;
}

// Draws a pattern with the palette and the flips of `entry`.
template <Strip (*Paint)(Strip pixels, Strip behind)>
void draw_cell(Frame frame, int x, int y, NameEntry entry, u32 pattern) {
    const u8* const rows = vram_at(pattern * pattern_bytes);
    if (is_blank(rows)) {
        return;
    }
    const RowDecoder& decoder = row_decoder(entry.hflip());
    const Strip palette = strip_of(entry.palette() * palette_size);
    vdp_pixel* const first_line = frame.at(x, entry.vflip() ? y + cell_size - 1 : y);
    const std::ptrdiff_t step = entry.vflip() ? -frame.stride() : frame.stride();
#pragma GCC unroll 8
    for (int row = 0; row < cell_size; ++row) {
        const Strip colours = decoder.decode(rows + row * pattern_row_bytes);
        vdp_pixel* const out = first_line + row * step;
        const Strip behind = load_strip(out);
        store_strip(out, blend(opaque_in(colours), Paint(colours | palette, behind), behind));
    }
}

// The window is not drawn, but plane A stays away for the usual settings that put it over the whole screen.
bool window_hides_plane_a() {
    constexpr u8 from_the_start = 0x80;
    constexpr u8 from_beyond_the_end = 0x9F;
    const u8 across = window_across().value;
    switch (window_down().value) {
    case from_the_start: return true;
    case from_beyond_the_end: return across == from_the_start || across == from_beyond_the_end;
    case 0: return across > 2 * screen_cells();
    default: return false;
    }
}

// The plane's x at the left edge of each row of cells. The extra row has no entry, and borrows one.
std::array<u32, drawn_rows> row_scrolls(Plane plane) {
    const bool by_row = hscroll_mode() == HScrollMode::per_cell || hscroll_mode() == HScrollMode::per_line;
    std::array<u32, drawn_rows> scrolls;
    for (int row = 0; row < drawn_rows; ++row) {
        const int source = row == drawn_rows - 1 ? row - 2 : row;
        scrolls[row] = hscroll(plane, by_row ? source * cell_size : 0);
    }
    return scrolls;
}

void vdp_layer_simple(Plane plane, Priority priority, Frame frame) {
    if (plane == Plane::a && window_hides_plane_a()) {
        return;
    }
    const auto scrolls = row_scrolls(plane);
    const int cells = screen_cells();
    const u32 table = name_table(plane);
    const u32 columns = plane_columns();
    const u32 rows = plane_rows();

    // One column more than the screen has scrolls in; it moves up and down with the one before it.
    for (int column = 0; column <= cells; ++column) {
        const u32 top = vscroll(plane, two_cell_vscroll() ? std::min(column, cells - 1) : 0);
        for (int row = 0; row < drawn_rows; ++row) {
            const u32 left = scrolls[row];
            const u32 plane_row = (top / cell_size + row) & (rows - 1);
            const u32 plane_column = (left / cell_size + column) & (columns - 1);
            const NameEntry entry = name_entry(name_entries(table, columns, plane_row, plane_column));
            if (priority_of(entry) == priority) {
                const int x = column * cell_size - static_cast<int>(left % cell_size);
                const int y = row * cell_size - static_cast<int>(top % cell_size);
                draw_cell<paint>(frame, x, y, entry, entry.pattern());
            }
        }
    }
}

void draw_sprite(Sprite sprite, Frame frame) {
    const NameEntry entry = sprite.entry();
    const int top = static_cast<int>(bits(sprite.vertical_position(), 0, 10)) - Sprite::origin;
    const auto draw = shadow_highlight_enabled() ? draw_cell<paint_with_operators> : draw_cell<paint>;
    for (int column = 0; column < sprite.columns(); ++column) {
        for (int row = 0; row < sprite.rows(); ++row) {
            const int x = sprite.x() + column * cell_size;
            const int y = top + row * cell_size;
            if (x > -cell_size && x < vdp_max_width && y > -cell_size && y < vdp_max_lines) {
                const int pattern_in_column = entry.vflip() ? sprite.rows() - 1 - row : row;
                draw(frame, x, y, entry, sprite.left_pattern() + column * sprite.column_step() + pattern_in_column);
            }
        }
    }
}

// Draws the list from sprite `number` on, its tail first, so that its head ends up on top.
void vdp_sprite_simple(Priority priority, Frame frame, int depth = 1, u32 number = 0) {
    const Sprite sprite(sprite_table(), number);
    if (sprite.link() != 0 && depth < most_sprites) {
        vdp_sprite_simple(priority, frame, depth + 1, sprite.link());
    }
    if (priority_of(sprite.entry()) == priority) {
        draw_sprite(sprite, frame);
    }
}

} // namespace

void vdp_renderframe(vdp_pixel* buf, int stride) {
    const Frame frame(buf, stride);
    fill_background(frame);
    if (!vdp_display_enabled()) {
        return;
    }
    if (vdp_layerB) {
        vdp_layer_simple(Plane::b, Priority::low, frame);
    }
    if (vdp_layerA) {
        vdp_layer_simple(Plane::a, Priority::low, frame);
    }
    if (shadow_highlight_enabled()) {
        shadow_everything(frame);
    }
    if (vdp_layerS) {
        vdp_sprite_simple(Priority::low, frame);
    }
    if (vdp_layerBp) {
        vdp_layer_simple(Plane::b, Priority::high, frame);
    }
    if (vdp_layerAp) {
        vdp_layer_simple(Plane::a, Priority::high, frame);
    }
    if (vdp_layerSp) {
        vdp_sprite_simple(Priority::high, frame);
    }
}
