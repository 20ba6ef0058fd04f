// The raster renderer's sprite pass, with the limits that a line puts on sprites.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

constexpr int most_sprites_on_a_line = 20;
constexpr int tallest_sprite_rows = 4;

// A list that loops ends after this many entries.
constexpr int most_visits = 255;

// A sprite at horizontal position 0 hides those after it on its lines.
constexpr int masking_x = -Sprite::origin;

struct LineSprite {
    Sprite sprite;
    u32 row;   // of pixels, from the sprite's top
    int cells; // how many of its columns are drawn
};

using LineSprites = std::array<LineSprite, most_sprites_on_a_line>;

// Lists the sprites that show on a line, the front-most first, and returns their number.
int find_sprites(RasterLine line, LineSprites& found) {
    const u32 table = sprite_table();
    const u16 position_mask = (0x200 << line.tall) - 1;
    const u16 line_position = line.y + (Sprite::origin << line.tall);
    const u16 tallest = tallest_sprite_rows * line.cell_height();
    const int most_sprites = screen_cells() / 2;
    int cells_left = screen_cells();
    int count = 0;

    u32 number = 0;
#pragma GCC unroll 5
    for (int visit = 0; visit < most_visits; ++visit) {
        const Sprite sprite(table, number);
        // Above the sprite this wraps to a large number. Most sprites fail the first test, which is the cheaper.
        const u16 row = (line_position - sprite.vertical_position()) & position_mask;
        if (row < tallest && row < sprite.rows() * line.cell_height()) {
            if (sprite.x() == masking_x) {
                break;
            }
            const int cells = std::min(sprite.columns(), cells_left);
            cells_left -= cells;
            found[count++] = {sprite, row, cells};
            if (count == most_sprites) {
                break;
            }
        }
        number = sprite.link();
        if (number == 0) {
            break;
        }
    }
    return count;
}

// A mask of the first `count` pixels of a strip, 1 to 7.
Strip leftmost(int count) {
    return big_endian(~(~Strip{0} >> 8 * count));
}

// A mask of those pixels of a strip at `x` that are on the screen, where at least one is.
Strip on_screen(int x) {
    const int width = vdp_width();
    if (x < 0) {
        return ~leftmost(-x);
    }
    return x > width - cell_size ? leftmost(width - x) : ~Strip{0};
}

// A mask of the pixels that another sprite collides with: the two operators do not count, in any mode.
Strip solid_in(Strip pixels) {
    const Strip colours = pixels & strip_of(vdp_pixel_colour);
    return opaque_in(colours) & ~at_least(colours, highlight_operator);
}

void draw_sprite(RasterLine line, const LineSprite& found, LayerLine& layer) {
    const Sprite sprite = found.sprite;
    const NameEntry entry = sprite.entry();
    const CellStyle style = style_of(entry);
    const u32 row = entry.vflip() ? sprite.rows() * line.cell_height() - 1 - found.row : found.row;
    const u32 step = sprite.column_step() * line.pattern_bytes();
    const int end = std::min(sprite.x() + found.cells * cell_size, vdp_width());

    u32 address = sprite.left_pattern() * line.pattern_bytes() + row * pattern_row_bytes;
    for (int x = sprite.x(); x < end; x += cell_size, address += step) {
        if (x <= -cell_size) {
            continue;
        }
        const Strip colours = style.decoder->decode(vram_at(address));
        const Strip drawn = opaque_in(colours);
        const Strip behind = load_strip(layer.at(x));
        store_strip(layer.at(x), blend(drawn, colours | style.attributes, behind));
        // Sprites seldom overlap, so the first test usually spares the second.
        if ((behind & drawn) != 0 && (solid_in(behind) & drawn & on_screen(x)) != 0) {
            vdp_collision = 1;
        }
    }
}

} // namespace

void vdp_sprites(RasterLine line, LayerLine& layer) {
    LineSprites found;
    for (int i = find_sprites(line, found) - 1; i >= 0; --i) {
        draw_sprite(line, found[i], layer);
    }
    layer.trim();
}
