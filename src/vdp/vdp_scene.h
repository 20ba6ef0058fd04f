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

// Entries, rows and patterns are aligned to their size, so none of them straddles the wrap.
inline const u8* vram_at(u32 address) {
    return &vdp_vram[low_word(address)];
}

// The plane's x at the left edge of the screen, by the scroll table's entry for `line`.
inline u32 hscroll(Plane plane, u32 line) {
    const u32 shift_right = load_be<u16>(vram_at(hscroll_table() + 4 * line + 2 * static_cast<u32>(plane)));
    return bits(0 - shift_right, 0, 10);
}

// The plane's y at the top of the screen, for the pair of cells that `column` (0 to 39) belongs to.
inline u32 vscroll(Plane plane, int column) {
    return load_be<u16>(&vdp_vsram[4 * (column / 2) + 2 * static_cast<int>(plane)]);
}

// An entry of a name table; a sprite has one too.
struct NameEntry {
    u32 word;

    constexpr u32 pattern() const { return bits(word, 0, 11); }
    constexpr bool hflip() const { return bit(word, 11); }
    constexpr bool vflip() const { return bit(word, 12); }
    constexpr u32 palette() const { return bits(word, 13, 2); }
    constexpr bool high_priority() const { return bit(word, 15); }
};

constexpr int name_entry_bytes = 2;

// The entries of a name table from the given one to the end of its row.
inline const u8* name_entries(u32 table, u32 columns, u32 row, u32 column) {
    return vram_at(table + (row * columns + column) * name_entry_bytes);
}

inline NameEntry name_entry(const u8* bytes) {
    return {load_be<u16>(bytes)};
}

// An entry of the sprite table. Sprites form a list from entry 0, the front-most first.
class Sprite {
public:
    // Positions count from this many pixels above and to the left of the screen.
    static constexpr int origin = 128;

    Sprite() = default;
    Sprite(u32 table, u32 number) : address_(low_word(table + 8 * number)) {}

    // The renderers differ in how many bits of this they use.
    u16 vertical_position() const { return word(0); }
    int columns() const { return static_cast<int>(bits(byte(2), 2, 2)) + 1; }
    int rows() const { return static_cast<int>(bits(byte(2), 0, 2)) + 1; }
    // The next sprite's number, or 0 at the end of the list.
    u32 link() const { return bits(byte(3), 0, 7); }
    NameEntry entry() const { return {word(4)}; }
    int x() const { return static_cast<int>(bits(word(6), 0, 9)) - origin; }

    // A sprite's patterns run column by column. These are the first pattern of the column that shows on the left,
    // and the distance from there to that of the next.
    u32 left_pattern() const { return entry().pattern() + (entry().hflip() ? (columns() - 1) * rows() : 0); }
    int column_step() const { return entry().hflip() ? -rows() : rows(); }

private:
    u8 byte(std::size_t offset) const { return vdp_vram[address_ + offset]; }
    u16 word(std::size_t offset) const { return load_be<u16>(&vdp_vram[address_ + offset]); }

    std::size_t address_;
};
