/*
 * Works out VDP pictures straight from video memory and registers, in two ways. The raster model
 * takes one line: it draws the sprites into a buffer, then picks one colour for each pixel from
 * sprite, plane A or window, and plane B. The cell model paints a whole frame from back to front,
 * low priority before high, so that later paint covers earlier. Both use the same helpers for
 * tables and patterns, read the global VDP state as it stands and leave it unchanged; a collision
 * is returned, not stored.
 */
#include "model.h"

#include <algorithm>

namespace {

// Big-endian, and both bytes wrap at 64 KiB: a word at 0xFFFF takes its low byte from address 0.
int word(int address) {
    return vdp_vram[address & 0xFFFF] << 8 | vdp_vram[(address + 1) & 0xFFFF];
}

// Counts words, which alternate between the planes: even ones belong to plane A, odd ones to plane
// B.
int scroll_word(int index) {
    return vdp_vsram.at(2 * index) << 8 | vdp_vsram.at(2 * index + 1);
}

int screen_cells() {
    return bit(vdp_reg[12], 0) ? 40 : 32;
}

int name_table(int plane) {
    return plane == 0 ? (vdp_reg[2] & 0x38) << 10 : (vdp_reg[4] & 7) << 13;
}

// Gives 256, 512, 768 or 1024. As 768 is no power of two, it cannot serve as a plain wrapping
// mask, and `plane_dot` treats it apart.
int plane_width() {
    return ((vdp_reg[16] & 3) + 1) * 256;
}

int plane_height() {
    return ((vdp_reg[16] >> 4 & 3) + 1) * 256;
}

// A positive scroll moves the plane to the right, so it is subtracted: a scroll of 2 puts plane
// column 1022 at the left edge. Each line's entry is four bytes, plane A's word first.
int plane_x(int plane, int line) {
    return (0x400 - word(((vdp_reg[13] & 0x3F) << 10) + 4 * line + 2 * plane)) & 0x3FF;
}

struct Dot {
    int colour = 0; // with its palette; 0 if transparent
    bool high = false;
};

// The pixel at (x, y) of something made of patterns that are `height` lines tall: a cell, or a whole sprite.
Dot dot(int entry, int x, int y, int height = 8, int columns = 1, int rows = 1) {
    // Flips cover the whole sprite and not each cell: two columns wide, pixel 0 becomes 15, which
    // swaps the columns too.
    x = bit(entry, 11) ? 8 * columns - 1 - x : x;
    y = bit(entry, 12) ? height * rows - 1 - y : y;
    // Patterns run down each column first. In a sprite of 2 by 2 cells, x = 9 and y = 3 give the
    // entry's pattern plus 2.
    const int pattern = (entry & 0x7FF) + x / 8 * rows + y / height;
    const int pair = vdp_vram[((pattern * height + y % height) * 4 + x % 8 / 2) & 0xFFFF];
    const int colour = x % 2 == 0 ? pair >> 4 : pair & 15;
    // Palette 3 with colour 14 gives 0x3E. The priority is kept for transparent dots as well,
    // because `shaded_pixel` takes its light from it.
    return {colour == 0 ? 0 : (entry >> 13 & 3) * 16 + colour, bit(entry, 15)};
}

struct SpriteEntry {
    explicit SpriteEntry(int number) {
        const int address = ((vdp_reg[5] & 0x7F) << 9) + 8 * number;
        // Kept raw, because the two models mask it differently.
        position = word(address);
        columns = (word(address + 2) >> 10 & 3) + 1;
        rows = (word(address + 2) >> 8 & 3) + 1;
        link = word(address + 2) & 0x7F;
        entry = word(address + 4);
        // A stored 0 becomes -128, the value by which `RasterModel` knows a masking sprite.
        x = (word(address + 6) & 0x1FF) - 128;
    }

    int position, columns, rows, link, entry, x;
};

// The entries along the links, at most `limit` of them.
std::vector<SpriteEntry> sprite_list(std::size_t limit) {
    std::vector list = {SpriteEntry(0)};
    // Link 0 ends the list. The limit also ends a list whose links form a circle.
    while (list.size() < limit && list.back().link != 0) {
        list.emplace_back(list.back().link);
    }
    return list;
}

int first_of(std::initializer_list<int> colours) {
    const auto* found = std::ranges::find_if(colours, [](int colour) { return colour != 0; });
    return found != colours.end() ? *found : vdp_reg[7] & 0x3F;
}

// Layers of high priority come before those of low, and within each group the order is sprite,
// plane A, plane B. The early return is right because `plot` stores no transparent dots, so a high
// sprite always has a colour.
int plain_pixel(Dot s, Dot a, Dot b) {
    if (s.high) {
        return s.colour;
    }
    if (a.high) {
        return b.high ? first_of({a.colour, b.colour, s.colour}) : first_of({a.colour, s.colour, b.colour});
    }
    return b.high ? first_of({b.colour, s.colour, a.colour}) : first_of({s.colour, a.colour, b.colour});
}

int shaded_pixel(Dot s, Dot a, Dot b) {
    if (!s.high && a.high && a.colour != 0) {
        return a.colour;
    }
    if (!s.high && b.high && b.colour != 0) {
        return b.colour;
    }
    const int planes = b.high && !a.high ? first_of({b.colour, a.colour}) : first_of({a.colour, b.colour});
    // The priority bit alone lifts the shadow, even where the plane's dot is transparent.
    const bool lit = a.high || b.high;
    switch (s.colour) {
    case 0: return lit ? planes : planes | 0x80;
    case 0x3F: return planes | 0x80;
    // The highlighter raises the light by one step: from shadow to normal, or from normal to
    // highlight. The case above gives shadow whatever the light was.
    case 0x3E: return lit ? planes | 0x40 : planes;
    default: return lit || s.high ? s.colour : s.colour | 0x80;
    }
}

class RasterModel {
public:
    RasterModel(int line, bool odd)
        : line_(line), scale_((vdp_reg[12] & 6) == 6 ? 2 : 1), y_(scale_ == 2 && odd ? 2 * line + 1 : scale_ * line) {}

    ModelLine draw() {
        // Must come first: the lines below read both the sprite buffer and the collision flag that
        // it fills.
        draw_sprites();
        ModelLine result = {.pixels = {}, .collision = collision_};
        for (int x = 0; x < vdp_max_width; ++x) {
            Dot a;
            Dot b;
            if (x < 8 * screen_cells()) {
                a = in_window(x) ? window_dot(x) : plane_dot(0, x);
                b = plane_dot(1, x);
            }
            result.pixels[x] = (bit(vdp_reg[12], 3) ? shaded_pixel : plain_pixel)(sprites_[x], a, b);
        }
        return result;
    }

private:
    // The window is the union of a band of rows and a band of 16-pixel columns. With bit 7 clear
    // the band lies before the limit, so 0 means none; with it set, from the limit on.
    bool in_window(int x) const {
        return (line_ / 8 >= (vdp_reg[18] & 0x1F)) == bit(vdp_reg[18], 7) ||
               (x / 16 >= (vdp_reg[17] & 0x1F)) == bit(vdp_reg[17], 7);
    }

    Dot window_dot(int x) const {
        const int index = line_ / 8 * (screen_cells() == 40 ? 64 : 32) + x / 8;
        return dot(word(((vdp_reg[3] & 0x3E) << 10) + 2 * index), x % 8, y_ % (8 * scale_), 8 * scale_);
    }

    Dot plane_dot(int plane, int screen_x) const {
        const std::array entry_of_mode = {0, line_ & 7, line_ & ~7, line_};
        const int left = plane_x(plane, entry_of_mode[vdp_reg[11] & 3]);
        const int fine = left & 15;
        // Nonzero only for plane A beside a window on the left, with a scroll that is no multiple
        // of 16.
        const int start = plane == 0 && !bit(vdp_reg[17], 7) && fine != 0 ? 16 * (vdp_reg[17] & 0x1F) : 0;
        const int cell = (screen_x - start + (left & 7)) / 8;

        int x = left + screen_x;
        // The first cells after the window are fetched 16 pixels too far right. With the window 32
        // wide and a scroll of -4, screen pixel 32 shows plane pixel 52 instead of 36.
        if (start != 0 && cell < (fine >= 8 ? 1 : 2)) {
            x += 16;
        }
        int scroll = scroll_word(plane);
        if (bit(vdp_reg[11], 2)) {
            // Discounts the cells of a pair that is cut at the left edge: one for a fine scroll of
            // 1 to 8, two above that. A negative result means the cut pair, which is not scrolled.
            const int k = cell - (fine > 0 ? 1 : 0) - (fine > 8 ? 1 : 0);
            scroll = k < 0 ? 0 : scroll_word((k & ~1) + plane);
        }
        int y = (scroll + y_) & (plane_height() * scale_ - 1);
        if (plane_width() == 768) {
            // At this width the first row of the table serves all lines, and beyond the first cell
            // the plane repeats after 256 pixels.
            y &= 7;
            x &= cell == 0 ? 767 : 255;
        } else {
            x &= plane_width() - 1;
        }
        const int index = y / (8 * scale_) * (plane_width() / 8) + x / 8;
        return dot(word(name_table(plane) + 2 * index), x % 8, y % (8 * scale_), 8 * scale_);
    }

    // The offset is 128 lines, hence 256 rows in double resolution, where the position also has
    // one bit more.
    int top(const SpriteEntry& sprite) const { return (sprite.position & (512 * scale_ - 1)) - 128 * scale_; }

    void draw_sprites() {
        auto list = sprite_list(255);
        // The order matters: sprites that miss this row do not count towards the limit of 20 or
        // 16, and a masking sprite acts only if it is on this row and within that limit.
        std::erase_if(list, [&](const SpriteEntry& s) { return y_ < top(s) || y_ >= top(s) + 8 * scale_ * s.rows; });
        list.erase(list.begin() + std::min<int>(list.size(), screen_cells() / 2), list.end());
        list.erase(std::ranges::find(list, -128, &SpriteEntry::x), list.end());

        // Starts as the total and shrinks on the way from back to front, so for each sprite it
        // holds the cells of those before it in the list. With 39 taken on a screen of 40, a
        // sprite of three columns shows one.
        int cells_before = 0;
        for (const SpriteEntry& sprite : list) {
            cells_before += sprite.columns;
        }
        std::ranges::reverse(list);
        for (const SpriteEntry& sprite : list) {
            cells_before -= sprite.columns;
            for (int x = 0; x < 8 * std::min(sprite.columns, screen_cells() - cells_before); ++x) {
                plot(sprite.x + x, dot(sprite.entry, x, y_ - top(sprite), 8 * scale_, sprite.columns, sprite.rows));
            }
        }
    }

    void plot(int x, Dot dot) {
        if (dot.colour != 0 && x >= 0 && x < 8 * screen_cells()) {
            // Drawing runs from back to front, so the buffer holds the sprite behind. Colours 0x3E
            // and 0x3F there do not count as a collision.
            collision_ = collision_ || (sprites_[x].colour >= 1 && sprites_[x].colour <= 0x3D);
            sprites_[x] = dot;
        }
    }

    int line_;
    int scale_;
    int y_;
    std::array<Dot, vdp_max_width> sprites_;
    bool collision_ = false;
};

class CellModel {
public:
    TightFrame draw() {
        const int lines = bit(vdp_reg[1], 3) ? 240 : 224;
        for (int i = 0; i < 320 * lines; ++i) {
            at(i % 320, i / 320) = vdp_reg[7] & 0x3F;
        }
        draw_planes(false);
        // Falls between the low planes and everything painted later, so high planes and ordinary
        // sprites, which write plain colours, come out unshaded.
        for (int i = 0; bit(vdp_reg[12], 3) && i < 320 * lines; ++i) {
            at(i % 320, i / 320) |= 0x80;
        }
        draw_sprites(false);
        draw_planes(true);
        draw_sprites(true);
        return frame_;
    }

private:
    // Cells may start up to 7 pixels outside the picture, so the frame needs a margin around its
    // origin.
    vdp_pixel& at(int x, int y) { return frame_.origin()[y * TightFrame::stride + x]; }

    void draw_planes(bool high) {
        draw_plane(1, high);
        const int across = vdp_reg[17];
        const int down = vdp_reg[18];
        // Draws no window: plane A is either painted whole or left out, as these register values
        // decide.
        const bool hidden = down == 0x80 || (down == 0x9F && (across == 0x9F || across == 0x80)) ||
                            (down == 0 && across > 2 * screen_cells());
        if (!hidden) {
            draw_plane(0, high);
        }
    }

    void draw_plane(int plane, bool high) {
        for (int column = 0; column <= screen_cells(); ++column) {
            // One extra column fills the gap that fine scrolling leaves at the right. It borrows
            // the scroll of the last pair: column 40 uses pair 38.
            const int pair = (column == screen_cells() ? column - 2 : column) & ~1;
            const int scroll = scroll_word(bit(vdp_reg[11], 2) ? pair + plane : plane);
            for (int row = 0; row <= 28; ++row) {
                const int scrolled_row = row == 28 ? 26 : row;
                // Has one entry for each row of cells at best: mode 1 acts like mode 0, and mode 3
                // like mode 2.
                const int left = plane_x(plane, bit(vdp_reg[11], 1) ? 8 * scrolled_row : 0);
                const int x = (left + 8 * column) & (plane_width() - 1);
                const int y = ((scroll & 0x3FF) + 8 * row) & (plane_height() - 1);
                const int entry = word(name_table(plane) + 2 * (y / 8 * (plane_width() / 8) + x / 8));
                if (bit(entry, 15) == high) {
                    draw_cell(8 * column - (left & 7), 8 * row - (scroll & 7), entry);
                }
            }
        }
    }

    void draw_cell(int x, int y, int entry) {
        for (int i = 0; i < 64; ++i) {
            if (const int colour = dot(entry, i % 8, i / 8).colour; colour != 0) {
                at(x + i % 8, y + i / 8) = colour;
            }
        }
    }

    void draw_sprites(bool high) {
        auto list = sprite_list(80);
        // The first sprite of the list is painted last and so ends on top. There is no limit for a
        // line here and no masking.
        std::ranges::reverse(list);
        for (const SpriteEntry& sprite : list) {
            for (int y = 0; bit(sprite.entry, 15) == high && y < 8 * sprite.rows; ++y) {
                for (int x = 0; x < 8 * sprite.columns; ++x) {
                    plot(sprite, x, y);
                }
            }
        }
    }

    void plot(const SpriteEntry& sprite, int x, int y) {
        const int top = (sprite.position & 0x3FF) - 128;
        const int cell_x = sprite.x + (x & ~7);
        const int cell_y = top + (y & ~7);
        const int colour = dot(sprite.entry, x, y, 8, sprite.columns, sprite.rows).colour;
        // Clips by whole cells: one that starts at -7 is still drawn, one at -8 is not.
        if (colour == 0 || cell_x < -7 || cell_x > 319 || cell_y < -7 || cell_y > 239) {
            return;
        }
        vdp_pixel& pixel = at(sprite.x + x, top + y);
        if (bit(vdp_reg[12], 3) && colour >= 0x3E) {
            // Sets the light outright instead of moving it by a step, so a highlighter over a
            // shaded pixel gives 0x40 and not normal light as in `shaded_pixel`.
            pixel = (pixel & 0x3F) | (colour == 0x3E ? 0x40 : 0x80);
        } else {
            pixel = colour;
        }
    }

    TightFrame frame_;
};

} // namespace

ModelLine model_raster_line(int line, bool odd) {
    return RasterModel(line, odd).draw();
}

TightFrame model_cell_frame() {
    return CellModel().draw();
}
