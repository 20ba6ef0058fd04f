// The scene as both renderers read it: what the registers say of the picture, and the tables in the memories.
// Every address in video RAM wraps at 64 KB, so no contents can lead a renderer outside it.
#pragma once

#include "common/endian.h"
#include "vdp/vdp.h"

// The sides of a cell in pixels. At double resolution it is twice as tall.
constexpr int cell_size = 8;

// Switches for the layers, with a "p" for the high-priority half of each; H is shadow and highlight.
constexpr bool vdp_layerB = true;
constexpr bool vdp_layerBp = true;
constexpr bool vdp_layerA = true;
constexpr bool vdp_layerAp = true;
constexpr bool vdp_layerW = true;
constexpr bool vdp_layerWp = true;
constexpr bool vdp_layerS = true;
constexpr bool vdp_layerSp = true;
constexpr bool vdp_layerH = true;

// In shadow and highlight mode these two colours of a sprite change the light on what lies behind it.
constexpr vdp_pixel highlight_operator = 0x3E;
constexpr vdp_pixel shadow_operator = 0x3F;

// In the order of their words in the scroll tables.
enum class Plane { a, b };

enum class HScrollMode { whole_screen, first_eight_lines, per_cell, per_line };

inline int screen_cells() {
    return vdp_width() / cell_size;
}

inline vdp_pixel background_colour() {
    return vdp_reg[7] & vdp_pixel_colour;
}

inline bool shadow_highlight_enabled() {
    return vdp_layerH && bit(vdp_reg[12], 3);
}

inline u32 name_table(Plane plane) {
    return plane == Plane::a ? bits(vdp_reg[2], 3, 3) << 13 : bits(vdp_reg[4], 0, 3) << 13;
}

inline u32 window_table() {
    return bits(vdp_reg[3], 1, 5) << 11;
}

inline u32 sprite_table() {
    return bits(vdp_reg[5], 0, 7) << 9;
}

inline u32 hscroll_table() {
    return bits(vdp_reg[13], 0, 6) << 10;
}

inline HScrollMode hscroll_mode() {
    return static_cast<HScrollMode>(bits(vdp_reg[11], 0, 2));
}

inline bool two_cell_vscroll() {
    return bit(vdp_reg[11], 2);
}

// A plane's size in cells: 32, 64, 96 or 128. Positions wrap by a mask of the size less one, even for 96.
inline u32 plane_columns() {
    return (bits(vdp_reg[16], 0, 2) + 1) * 32;
}

inline u32 plane_rows() {
    return (bits(vdp_reg[16], 4, 2) + 1) * 32;
}

// The window lies on one side of a boundary, in each direction.
struct WindowEdge {
    u8 value;

    // In pairs of cells across, in cells down.
    int boundary() const { return static_cast<int>(bits(value, 0, 5)); }
    // Whether the window is to the right of the boundary, or below it.
    bool beyond() const { return bit(value, 7); }
};

inline WindowEdge window_across() {
    return {vdp_reg[17]};
}

inline WindowEdge window_down() {
    return {vdp_reg[18]};
}

// `address` is even.
inline u32 vram_word(u32 address) {
    return load_be<u16>(&vdp_vram[low_word(address)]);
}

// The plane's x at the left edge of the screen, by the scroll table's entry for `line`.
inline u32 hscroll(Plane plane, u32 line) {
    return bits(0 - vram_word(hscroll_table() + 4 * line + 2 * static_cast<u32>(plane)), 0, 10);
}

// The plane's y at the top of the screen, for the pair of cells that `column` (0 to 39) belongs to.
inline u32 vscroll(Plane plane, int column) {
    return load_be<u16>(&vdp_vsram[4 * (column / 2) + 2 * static_cast<int>(plane)]);
}

// An entry of a name table; a sprite has one too.
struct NameEntry {
    u32 word;

    u32 pattern() const { return bits(word, 0, 11); }
    bool hflip() const { return bit(word, 11); }
    bool vflip() const { return bit(word, 12); }
    u32 palette() const { return bits(word, 13, 2); }
    bool high_priority() const { return bit(word, 15); }
    // The palette, with the priority as the bit above it.
    u32 priority_and_palette() const { return word >> 13; }
};

// The entry that is `index` places after the one at `address`.
inline NameEntry name_entry(u32 address, u32 index) {
    return {vram_word(address + 2 * index)};
}

// An entry of the sprite table. Sprites form a list from entry 0, the front-most first.
class Sprite {
public:
    // Positions count from this many pixels above and to the left of the screen.
    static constexpr int origin = 128;

    Sprite() = default;
    Sprite(u32 table, u32 number) : bytes_(&vdp_vram[low_word(table + 8 * number)]) {}

    // The renderers differ in how many bits of this they use.
    u32 vertical_position() const { return load_be<u16>(bytes_); }
    int columns() const { return static_cast<int>(bits(bytes_[2], 2, 2)) + 1; }
    int rows() const { return static_cast<int>(bits(bytes_[2], 0, 2)) + 1; }
    // The next sprite's number, or 0 at the end of the list.
    u32 link() const { return bits(bytes_[3], 0, 7); }
    NameEntry entry() const { return {load_be<u16>(bytes_ + 4)}; }
    int x() const { return static_cast<int>(bits(load_be<u16>(bytes_ + 6), 0, 9)) - origin; }

    // The first pattern of what shows as the given column; a sprite's patterns run column by column.
    u32 column_pattern(int column) const {
        return entry().pattern() + (entry().hflip() ? columns() - 1 - column : column) * rows();
    }

private:
    const u8* bytes_;
};
