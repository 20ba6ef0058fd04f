// Small scenes and the pictures that they must give, worked out by hand.
#include "scene.h"

#include <algorithm>
#include <string>

namespace {

constexpr int window = 0xB000;
constexpr int plane_a = 0xC000;
// There are 1024 bytes up to the scroll table, room for 128 sprites of eight bytes.
constexpr int sprites = 0xD800;
constexpr int hscroll = 0xDC00;
constexpr int plane_b = 0xE000;

// Pattern 0 is empty, and each of 1 to 15 is filled with the colour of its number.
constexpr int ramp_across = 16; // colours 1 to 8 from left to right
constexpr int ramp_down = 17;   // colours 1 to 8 from top to bottom
constexpr int block = 32;       // the first of 16 patterns filled with colour 9

constexpr int high = 0x8000;
constexpr int vflip = 0x1000;
constexpr int hflip = 0x0800;
// Palette 3 and pattern 14, which is filled with colour 14, make 0x3E; the shader below makes 0x3F
// in the same way.
constexpr int highlighter = 0x6000 | 14;
constexpr int shader = 0x6000 | 15;

constexpr int palette(int number) {
    return number << 13;
}

// A line as its runs of equal pixels: "11x8 00x312" is eight pixels of 0x11 and then background.
std::string runs(const Line& line) {
    // Each run adds a space in front, and the first of them is cut off at the end, so the line
    // must not be empty. A run of one pixel gets no count.
    std::string text;
    for (auto run = line.begin(); run != line.end();) {
        const auto end = std::find_if(run, line.end(), [&](vdp_pixel pixel) { return pixel != *run; });
        text += {' ', "0123456789ABCDEF"[*run / 16], "0123456789ABCDEF"[*run % 16]};
        text += end - run > 1 ? "x" + std::to_string(end - run) : "";
        run = end;
    }
    return text.substr(1);
}

std::string raster(int line, bool odd = false) {
    return runs(raster_line(line, odd));
}

std::string cells(int line) {
    return runs(cell_frame().line(line));
}

// The line, if the two renderers agree on it.
std::string both(int line) {
    const std::string by_raster = raster(line);
    const std::string by_cells = cells(line);
    // On disagreement returns a text that cannot equal an expected line but shows both results in
    // the failure message.
    return by_raster == by_cells ? by_raster : "raster " + by_raster + ", cells " + by_cells;
}

// Sets entries of a table that is 64 cells wide.
void put(int table, int column, int row, std::initializer_list<int> entries) {
    for (const int entry : entries) {
        // Moves one column to the right with each entry, without wrapping to the next row.
        set_vram_word(table + 2 * (64 * row + column++), entry);
    }
}

// A screen of 40 cells with empty planes of 64 by 32.
class VdpPicture : public VdpTest {
protected:
    VdpPicture() {
        vdp_reg[1] = 0x40;
        vdp_reg[2] = plane_a >> 10;
        vdp_reg[3] = window >> 10;
        vdp_reg[4] = plane_b >> 13;
        vdp_reg[5] = sprites >> 9;
        vdp_reg[12] = 0x01;
        vdp_reg[13] = hscroll >> 10;
        vdp_reg[16] = 0x01;
        for (int colour = 1; colour < 16; ++colour) {
            // A pattern is 32 bytes with two pixels in each, so 0x11 times the colour fills both
            // halves.
            std::fill_n(&vdp_vram[32 * colour], 32, 0x11 * colour);
        }
        for (int row = 0; row < 8; ++row) {
            set_vram_word(32 * ramp_across + 4 * row, 0x1234);
            set_vram_word(32 * ramp_across + 4 * row + 2, 0x5678);
            std::fill_n(&vdp_vram[32 * ramp_down + 4 * row], 4, 0x11 * (row + 1));
        }
        std::fill_n(&vdp_vram[32 * block], 32 * 16, 0x99);
    }

    // Appends a sprite to the list.
    void sprite(int x, int y, int entry, int columns = 1, int rows = 1) {
        const int address = sprites + 8 * sprite_count;
        if (sprite_count > 0) {
            // Five bytes back is byte 3 of the previous entry, its link. The new entry's own link
            // stays 0, which ends the list.
            vdp_vram[address - 5] = sprite_count;
        }
        set_vram_word(address, y + 128);
        set_vram_word(address + 2, (columns - 1) << 10 | (rows - 1) << 8);
        set_vram_word(address + 4, entry);
        set_vram_word(address + 6, x + 128);
        ++sprite_count;
    }

    // Setting this back to 0 makes the next sprite start the list again.
    int sprite_count = 0;
};

TEST_F(VdpPicture, DisplayOffShowsOnlyTheBackground) {
    put(plane_a, 0, 0, {1});
    sprite(0, 0, 2);
    sprite(0, 0, 3);
    vdp_reg[1] = 0;
    // Only the low six bits name the background: 0xE5 gives 0x25.
    vdp_reg[7] = 0xE5;
    vdp_reg[12] = 0x09;
    EXPECT_EQ(both(0), "25x320");
    EXPECT_EQ(vdp_collision, 0);
}

TEST_F(VdpPicture, CellsHavePalettesAndFlips) {
    put(plane_b, 1, 2, {ramp_across | palette(1), ramp_across | hflip, ramp_down | palette(3), ramp_down | vflip});
    EXPECT_EQ(both(17), "00x8 11 12 13 14 15 16 17 18 08 07 06 05 04 03 02 01 32x8 07x8 00x280");
}

TEST_F(VdpPicture, PlanesScrollApartAndWrap) {
    put(plane_a, 63, 31, {ramp_across});
    put(plane_b, 40, 1, {ramp_down});
    set_vram_word(hscroll, 2);
    set_vram_word(hscroll + 2, -3);
    set_vsram_word(0, -1);
    set_vsram_word(1, 12);
    EXPECT_EQ(both(0), "07 08 00x315 05x3");
}

TEST_F(VdpPicture, HorizontalScrollModesChooseTheirLinesEntry) {
    put(plane_a, 0, 1, {1});
    for (int line = 0; line < 16; ++line) {
        // The scroll value names its own line, so the length of the first run tells which entry
        // was used: 103 means entry 3.
        set_vram_word(hscroll + 4 * line, 100 + line);
    }
    struct Case {
        const char* by_raster;
        const char* by_cells;
    };
    const std::vector<Case> modes = {
        {"00x100 01x8 00x212", "00x100 01x8 00x212"},
        {"00x103 01x8 00x209", "00x100 01x8 00x212"},
        {"00x108 01x8 00x204", "00x108 01x8 00x204"},
        {"00x111 01x8 00x201", "00x108 01x8 00x204"},
    };
    for (int mode = 0; mode < 4; ++mode) {
        vdp_reg[11] = mode;
        EXPECT_EQ(raster(11), modes[mode].by_raster) << mode;
        EXPECT_EQ(cells(11), modes[mode].by_cells) << mode;
    }
}

TEST_F(VdpPicture, TwoCellVerticalScrollLeavesOutACutPair) {
    put(plane_b, 0, 0, {ramp_down, ramp_down, ramp_down, ramp_down, ramp_down});
    vdp_reg[11] = 0x04;
    set_vsram_word(1, 2);
    set_vsram_word(3, 4);
    // Each pair takes its own scroll: 2 gives colour 3, 4 gives colour 5, and the unscrolled third
    // pair colour 1.
    EXPECT_EQ(both(0), "03x16 05x16 01x8 00x280");
    set_vram_word(hscroll + 2, -4);
    // Four pixels to the left, half of the first cell is cut off. What is left of it shows colour
    // 1, with no scroll, and the scroll values start with the next cell.
    EXPECT_EQ(raster(0), "01x4 03x16 05x16 00x284");
}

TEST_F(VdpPicture, ThirtyTwoCellsLeaveTheRestOfTheLineEmpty) {
    put(plane_b, 32, 0, {1, 1});
    set_vram_word(hscroll + 2, -4);
    // The two sprites overlap only from pixel 256 on, outside a screen of 32 cells, so they must
    // not collide.
    sprite(254, 0, 2);
    sprite(256, 0, 3);
    vdp_reg[12] = 0;
    EXPECT_EQ(raster(0), "00x252 01x2 02x2 00x64");
    EXPECT_EQ(vdp_collision, 0);
}

TEST_F(VdpPicture, WindowReplacesPlaneAEvenWhereItIsTransparent) {
    put(plane_a, 0, 5, {1, 1, 1, 1});
    put(window, 0, 5, {2, 0, 3, 0});
    struct Case {
        u8 across;
        u8 down;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {0x00, 0x05, "01x32 00x288"},          {0x00, 0x86, "01x32 00x288"},
        {0x00, 0x06, "02x8 00x8 03x8 00x296"}, {0x00, 0x85, "02x8 00x8 03x8 00x296"},
        {0x1F, 0x00, "02x8 00x8 03x8 00x296"}, {0x01, 0x00, "02x8 00x8 01x16 00x288"},
        {0x81, 0x00, "01x16 03x8 00x296"},     {0x9F, 0x00, "01x32 00x288"},
    };
    for (const auto& c : cases) {
        vdp_reg[17] = c.across;
        vdp_reg[18] = c.down;
        // The plus signs print the u8 values as numbers instead of characters.
        EXPECT_EQ(raster(40), c.picture) << +c.across << ' ' << +c.down;
    }
}

TEST_F(VdpPicture, PlaneABesideALeftWindowRepeatsItsSecondPair) {
    put(plane_a, 4, 0, {1, 2, 3, 4, 5});
    vdp_reg[17] = 0x02;
    set_vram_word(hscroll, -4);
    // The window covers 32 pixels. Plane cells 4 and 5, colours 1 and 2, never show: cells 6 and 7
    // take their place and then appear again where they belong. With a scroll of -12 below, only
    // one cell is replaced.
    EXPECT_EQ(raster(0), "00x32 03x4 04x8 03x8 04x8 05x8 00x252");
    set_vram_word(hscroll, -12);
    EXPECT_EQ(raster(0), "00x32 04x4 03x8 04x8 05x8 00x260");
}

TEST_F(VdpPicture, HighPriorityComesFirstAndThenSpritesPlaneAAndPlaneB) {
    put(plane_b, 0, 0, {1, 1 | high, 1, 1 | high, 1 | high, 1, 1, 1 | high});
    put(plane_a, 0, 0, {2, 2, 2 | high, 2 | high, 2 | high, 0 | high, 2, 2});
    for (int cell = 0; cell < 6; ++cell) {
        sprite(8 * cell, 0, cell == 4 ? 3 | high : 3);
    }
    // In the fifth cell all three are high and the sprite wins. In the sixth, plane A is high but
    // transparent, so the low sprite shows.
    EXPECT_EQ(both(0), "03x8 01x8 02x16 03x16 02x8 01x8 00x256");
}

TEST_F(VdpPicture, SpritesRunByColumnsFlipAsAWholeAndAreCutAtTheEdges) {
    sprite(-3, 0, 1, 2, 2);
    sprite(20, 0, 1 | hflip | palette(2), 2, 2);
    sprite(310, 0, 1 | vflip, 2, 2);
    // Patterns 1 and 2 form the left column, 3 and 4 the right. The top line thus shows 1 and 3,
    // reversed to 3 and 1 by the sideways flip, and 2 and 4 when flipped vertically.
    EXPECT_EQ(both(0), "01x5 03x8 00x7 23x8 21x8 00x274 02x8 04x2");
    EXPECT_EQ(both(15), "02x5 04x8 00x7 24x8 22x8 00x274 01x8 03x2");
    EXPECT_EQ(both(16), "00x320");
}

TEST_F(VdpPicture, ALineTakesOnlySoManySpritesAndCells) {
    for (int i = 0; i < 21; ++i) {
        sprite(8 * i, 0, 1);
    }
    for (int i = 0; i < 14; ++i) {
        sprite(10 * i, 8, block, 3);
    }
    EXPECT_EQ(raster(0), "01x160 00x160");
    // Thirteen sprites use 39 of the 40 cells, and the last one's single cell ends at 138, inside
    // the one before it, which reaches 144.
    EXPECT_EQ(raster(8), "09x144 00x176");
    EXPECT_EQ(cells(0), "01x168 00x152");
    vdp_reg[12] = 0;
    EXPECT_EQ(raster(0), "01x128 00x192");
    // Ten sprites use 30 of 32 cells, so the eleventh, at 100, shows two cells and ends at 116.
    EXPECT_EQ(raster(8), "09x116 00x204");
}

TEST_F(VdpPicture, ASpriteAtPositionZeroMasksThoseAfterItOnItsLines) {
    sprite(0, 4, 1);
    sprite(-128, 0, 2);
    sprite(8, 4, 3);
    EXPECT_EQ(raster(7), "01x8 00x312");
    EXPECT_EQ(raster(8), "01x8 03x8 00x304");
}

TEST_F(VdpPicture, SpriteListsEndAfterEightyEntriesOrALongWalk) {
    for (int i = 0; i < 100; ++i) {
        sprite(i, i < 79 ? 100 : 0, 1 + i % 2);
    }
    // Entry 79 is the eightieth and the last one read; the twenty after it would show on this line
    // too.
    EXPECT_EQ(cells(0), "00x79 02x8 00x233");
    // Links the last sprite back to the second. The walk would go round for ever without a limit,
    // so the check below is also that it returns.
    vdp_vram[sprites + 8 * 99 + 3] = 1;
    EXPECT_EQ(raster(50), "00x320");
}

TEST_F(VdpPicture, SpritesCollideOnScreenUnlessTheOneBehindIsAnOperator) {
    struct Case {
        int front_x;
        int back_x;
        int front;
        int back;
        int collides;
    };
    // Covers an overlap of one pixel, mere neighbours, a transparent sprite in front, overlaps on
    // and off the screen, and operators behind and in front.
    const std::vector<Case> cases = {
        {0, 7, 1, 2, 1},   {0, 8, 1, 2, 0},      {0, 0, 0, 2, 0},           {-7, -7, 1, 2, 1},
        {-8, -1, 1, 2, 0}, {0, 0, 1, shader, 0}, {0, 0, 1, highlighter, 0}, {0, 0, shader, 2, 1},
    };
    for (const auto& c : cases) {
        sprite_count = 0;
        sprite(c.front_x, 0, c.front);
        sprite(c.back_x, 0, c.back);
        // The cell renderer must leave the collision flag alone, so this is checked before the
        // raster renderer runs.
        cell_frame();
        EXPECT_EQ(vdp_collision, 0);
        raster_line(0);
        // Reading the status must also clear the flag, or the check at the start of the next case
        // would fail.
        EXPECT_EQ(bit(vdp_status(), 5), c.collides == 1) << "case " << &c - cases.data();
    }
}

TEST_F(VdpPicture, ShadowLiftsUnderHighPriorityAndOperatorsChangeTheLight) {
    vdp_reg[12] = 0x09;
    // Row 0 has low plane B alone, row 1 adds a high but transparent plane A, and row 2 a high
    // plane A with colour, which covers the low sprites and their effect.
    for (int cell = 0; cell < 5; ++cell) {
        put(plane_b, cell, 0, {1});
        put(plane_b, cell, 1, {1});
        put(plane_a, cell, 1, {0 | high});
        put(plane_a, cell, 2, {2 | high});
    }
    for (const int y : {0, 8, 16}) {
        sprite(8, y, highlighter);
        sprite(16, y, shader);
        sprite(24, y, 3);
        sprite(32, y, 4 | high);
    }
    EXPECT_EQ(raster(0), "81x8 01x8 81x8 83x8 04x8 80x280");
    // The transparent high cells lift the shadow, so the highlighter now gives 0x41, where in row
    // 0 it only got back to normal light.
    EXPECT_EQ(raster(8), "01x8 41x8 81x8 03x8 04x8 80x280");
    EXPECT_EQ(both(16), "02x32 04x8 80x280");
    EXPECT_EQ(cells(0), "81x8 41x8 81x8 03x8 04x8 80x280");
}

TEST_F(VdpPicture, DoubleResolutionTakesAlternateRowsOfTallPatterns) {
    // The tall pattern 8 is the two ramps, one above the other. The empty one now takes in pattern 1.
    std::fill_n(&vdp_vram[32], 32, 0);
    put(plane_a, 0, 1, {8, 8 | vflip});
    sprite(24, 128 + 16, 8);
    vdp_reg[12] = 0x07;
    EXPECT_EQ(raster(13, false), "03x8 01 02 03 04 05 06 07 08 00x8 03x8 00x288");
    EXPECT_EQ(raster(13, true), "04x8 01 02 03 04 05 06 07 08 00x8 04x8 00x288");

    // One of the two bits alone leaves normal resolution: pattern 8 is an ordinary one again, and
    // the odd field makes no difference.
    vdp_reg[12] = 0x03;
    EXPECT_EQ(raster(13, true), "08x16 00x304");
}

TEST_F(VdpPicture, PatternsWrapAtTheEndOfVideoRam) {
    std::fill_n(&vdp_vram[0xFFE0], 32, 0xAA);
    // Pattern 0x7FF starts at 0xFFE0, so the sprite's next two columns wrap to patterns 0 and 1.
    sprite(0, 0, 0x7FF, 3);
    EXPECT_EQ(both(0), "0Ax8 00x8 01x8 00x296");
}

} // namespace
