/*
 * Draws fields through ui_line and show_field and compares the pixels that arrive on the headless
 * desktop. SetUp opens the screen, starts the VDP and writes registers, patterns and colours
 * directly; a test then changes some of that and calls plot(), for one renderer or for both, as
 * ui_vdpsimple chooses. All this state is global, so SetUp puts it back for each test and TearDown
 * closes the screen.
 */
#include "ui-compact/ui-amiga.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "common/endian.h"
#include "common/ui.h"
#include "host/headless/control.h"
#include "vdp/vdp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using host::headless::desktop;

// Must agree with the registers that SetUp writes: 0x30 << 10 is 0xC000 for register 2, and 0x6C
// << 9 is 0xD800 for register 5.
constexpr u16 plane_a = 0xC000;
constexpr u16 sprite_table = 0xD800;
constexpr u8 white = 0xFF;

// Both planes are filled with pattern 0, whose rows are the colours 1, 2, 3, 4, 1, 1, 1, 1.
class CompactScreen : public testing::Test {
protected:
    void SetUp() override {
        host::headless::reset();
        desktop.row_padding = 24;
        cli_amiga = {};
        cmp_buf = {};
        ui_plotfield = true;
        ui_vdpsimple = false;
        ASSERT_EQ(open_screen(), 0);

        vdp_pal = 0;
        vdp_init();
        for (const u16 setting : {0x8144, 0x8230, 0x8407, 0x856C, 0x8C81, 0x8D37}) {
            vdp_storectrl(setting);
        }
        for (int row = 0; row < 16; ++row) {
            store_be<u32>(&vdp_vram[4 * row], 0x12341111);
        }
        set_colour(1, 0x0EEE);
        set_colour(2, 0x000E);
        set_colour(3, 0x00A0);
        set_colour(4, 0x0A02);
    }

    void TearDown() override { screen.reset(); }

    // Goes past the VDP's ports, so the mark that the entry has changed must be set here too.
    static void set_colour(int index, u16 word) {
        store_be<u16>(&vdp_cram[2 * index], word);
        vdp_cramf[index] = 1;
    }

    // The default range runs past the picture at both ends, so ui_line also gets lines that it has
    // to pass over.
    static void plot(int first_line = -5, int end_line = 250) {
        for (int line = first_line; line < end_line; ++line) {
            ui_line(line);
        }
        show_field();
    }

    static std::vector<u16> shown(int x, int y, int count) {
        const auto start = desktop.picture.pixels.begin() + y * screen_width + x;
        return {start, start + count};
    }

    // A row counts as drawn if its last pixel is white. That holds only while colour 1 is white
    // and the picture is 320 wide.
    static int rows_plotted() {
        return static_cast<int>(std::ranges::count(cmp_buf, white, [](const ScreenRow& row) { return row.back(); }));
    }
};

TEST_F(CompactScreen, BothRenderersShowPixelsInPictureOrderInTheFixedPalette) {
    for (const bool simple : {false, true}) {
        ui_vdpsimple = simple;
        // Or the second renderer could pass with what the first one drew.
        std::ranges::fill(screen->pixels8(), 0);
        plot();
        // Three bits of red, three of green, two of blue: 0x0A02 has red 1 and blue 5, and blue
        // loses its low bit, which gives 001'000'10.
        const std::vector<u16> expected{white, 0b111'000'00, 0b000'101'00, 0b001'000'10, white};
        EXPECT_EQ(shown(0, 0, 5), expected);
        EXPECT_EQ(shown(312, 223, 5), expected);
        EXPECT_EQ(desktop.picture.at(0, 224), 0);
    }
    EXPECT_EQ(desktop.picture.palette[0b001'101'10], (host::Colour{32, 160, 149}));
    EXPECT_EQ(desktop.picture.palette[0b111'000'01], (host::Colour{224, 0, 74}));
}

TEST_F(CompactScreen, ShadowAndHighlightHalveEachComponent) {
    vdp_storectrl(0x8C89);
    // Each component is 3 of 7. It stays 3 in the first cell, becomes 5 under the highlighting
    // sprite and 1 in the third cell, which has no priority and so lies in shadow. Blue drops its
    // low bit: 1, 2 and 0.
    set_colour(1, 0x0666);
    store_be<u32>(&vdp_vram[plane_a], 0x8000'8000);                // two cells with priority
    std::fill_n(&vdp_vram[2 * 32], 32, 0xEE);                      // pattern 2 highlights
    store_be<u64>(&vdp_vram[sprite_table], 0x0080'0000'E002'0088); // over the second cell
    plot();
    EXPECT_EQ(desktop.picture.at(0, 0), 0b011'011'01);
    EXPECT_EQ(desktop.picture.at(8, 0), 0b101'101'10);
    EXPECT_EQ(desktop.picture.at(16, 0), 0b001'001'00);
}

TEST_F(CompactScreen, BothRenderersShowTheBackgroundBesideANarrowPicture) {
    constexpr u16 green = 0b000'101'00;
    constexpr u16 shadowed_green = 0b000'010'00;
    vdp_storectrl(0x8703);
    // The sprite lies in the strip beyond 256 and must not show there.
    store_be<u64>(&vdp_vram[sprite_table], 0x0080'0000'8000'01AC); // at x = 300
    for (const bool simple : {false, true}) {
        ui_vdpsimple = simple;
        vdp_storectrl(0x8C00);
        plot();
        EXPECT_EQ(desktop.picture.at(255, 0), white);
        EXPECT_EQ(shown(256, 0, 64), std::vector(64, green));
        vdp_storectrl(0x8C08);
        plot();
        EXPECT_EQ(shown(256, 223, 64), std::vector(64, shadowed_green));
    }
}

TEST_F(CompactScreen, AChangedColourShowsFromTheNextLineOn) {
    plot(0, 100);
    set_colour(1, 0x0E00);
    plot(100);
    EXPECT_EQ(desktop.picture.at(0, 99), white);
    EXPECT_EQ(desktop.picture.at(0, 100), 0b000'000'11);
}

TEST_F(CompactScreen, TheCellRendererDrawsAtTheMiddleLineAndOnly224Of240Rows) {
    vdp_pal = 1;
    vdp_storectrl(0x814C);
    vdp_setupvideo();
    ui_vdpsimple = true;
    // 120 is the middle of the 240 lines: those before it draw nothing, and that one line draws
    // all 224 rows.
    plot(0, 120);
    EXPECT_EQ(rows_plotted(), 0);
    plot(120, 121);
    EXPECT_EQ(rows_plotted(), 224);
    ui_vdpsimple = false;
    plot();
    EXPECT_EQ(rows_plotted(), 240);
}

TEST_F(CompactScreen, DoubleResolutionShowsTheLinesOfTheCurrentField) {
    store_be<u32>(&vdp_vram[4], 0x22222222);
    vdp_storectrl(0x8C87);
    plot();
    EXPECT_EQ(desktop.picture.at(0, 0), white);
    vdp_oddframe = 1;
    plot();
    EXPECT_EQ(desktop.picture.at(0, 0), 0b111'000'00);
}

TEST_F(CompactScreen, SkippedFieldsAndTheRenderingSpeedTestLeaveTheScreenAlone) {
    for (const bool simple : {false, true}) {
        ui_vdpsimple = simple;
        ui_plotfield = false;
        cli_amiga.speedtest = SpeedTest::none;
        plot();
        ui_plotfield = true;
        // Plotting is on again here, so it is the speed test alone that keeps the picture away.
        cli_amiga.speedtest = SpeedTest::render_only;
        plot();
    }
    EXPECT_EQ(rows_plotted(), 0);
    EXPECT_EQ(desktop.pictures_shown, 0);
}

} // namespace
