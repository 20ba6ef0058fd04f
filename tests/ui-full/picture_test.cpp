/*
 * Checks the window's pixels against rows worked out from the VDP's state. A function for each
 * layout turns one VDP line into one or two expected rows, and `shows` stretches them sideways,
 * places them and compares pixel by pixel. The scripts run inside `play`: they set registers, fill
 * the memories with noise, press keys and let frames pass. Since expected rows are computed during
 * the check, the VDP must stay unchanged between the last frame and the comparison.
 */
#include "common/ui.h"
#include "ui-full/player.h"
#include "ui-full/ui-console.h"
#include "vdp/vdp_output.h"

namespace {

// Register 12
constexpr u8 cells_32 = 0x00;
constexpr u8 cells_40 = 0x81;
constexpr u8 shadows = 0x08;
constexpr u8 double_resolution = 0x06;

// Register 1
constexpr u8 rows_28 = 0x44;
constexpr u8 rows_30 = 0x4C;

using Row = std::vector<Rgb>;

// Halves round down, so levels 5 and 6 mix to 5. `b` must be at least as wide as `a`, whose size
// sets the loop.
Row average(const Row& a, const Row& b) {
    Row mixed;
    for (std::size_t x = 0; x < a.size(); ++x) {
        mixed.push_back({(a[x].red + b[x].red) / 2, (a[x].green + b[x].green) / 2, (a[x].blue + b[x].blue) / 2});
    }
    return mixed;
}

Row black_row() {
    return Row(vdp_width());
}

// In double resolution, the odd rows are expected when `vdp_oddframe` is 0.
Row last_field(int line) {
    return rendered_line(line, vdp_double_resolution() && vdp_oddframe == 0);
}

// `weave_filter` also asks for the line after the last one, which does not exist, so black takes
// its place.
Row even_field(int line) {
    return line < vdp_vislines ? rendered_line(line, false) : black_row();
}

Row odd_field(int line) {
    return rendered_line(line, true);
}

// The screen rows that show one line, before they are stretched sideways.
using RowsOfLine = std::vector<Row> (*)(int line);

std::vector<Row> normal(int line) {
    return {last_field(line)};
}

std::vector<Row> doubled(int line) {
    return {last_field(line), black_row()};
}

std::vector<Row> bob(int line) {
    return {last_field(line), last_field(line)};
}

std::vector<Row> weave(int line) {
    return {even_field(line), odd_field(line)};
}

// On the last line the second row is mixed with black, so a level of 31 falls to 15.
std::vector<Row> weave_filter(int line) {
    return {average(even_field(line), odd_field(line)), average(odd_field(line), even_field(line + 1))};
}

// Checks all of the area that a picture can take: the picture `top` lines down in it, and black around that.
testing::AssertionResult shows(RowsOfLine rows_of, int top) {
    // Rows per line give the scale for both directions: scale 1 covers (160, 120) to (479, 359),
    // scale 2 the whole 640 by 480.
    const int scale = static_cast<int>(rows_of(0).size());
    const int left = (320 - vdp_width()) / 2;
    // With `top` 8 this runs from -8 to 231, which leaves eight black lines above and below a
    // picture of 224.
    for (int line = -top; line < 240 - top; ++line) {
        const bool visible = line >= 0 && line < vdp_vislines;
        const std::vector<Row> rows = visible ? rows_of(line) : std::vector(scale, black_row());
        for (int row = 0; row < scale; ++row) {
            for (int column = 0; column < 320 * scale; ++column) {
                // At 256 pixels and scale 2, `left` is 32: columns 64 and 65 both give source 0,
                // and those before them turn negative, which means border.
                const int source = column / scale - left;
                const Rgb expected = source >= 0 && source < vdp_width() ? rows[row][source] : Rgb{};
                const int x = 320 - 160 * scale + column;
                const int y = 240 - 120 * scale + (top + line) * scale + row;
                if (shown(x, y) != expected) {
                    return testing::AssertionFailure() << shown(x, y) << " for " << expected << " at " << x << ',' << y;
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// Gives a change the time to reach both banks, and checks each.
void expect_in_both_banks(RowsOfLine rows_of, int top = 8) {
    advance(2);
    EXPECT_TRUE(shows(rows_of, top));
    advance();
    EXPECT_TRUE(shows(rows_of, top));
}

struct LayoutCase {
    // Becomes part of the test's name, where GoogleTest wants letters, digits and underscores;
    // hence weave_filter beside the option weave-filter.
    const char* name;
    RowsOfLine rows_of;
    const char* lace;
    u8 interlace;
};

class Layouts : public FullFrontEnd, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, ShowThePictureAtBothWidthsAndDepths) {
    const LayoutCase& layout = GetParam();
    desktop.row_padding = 6;
    for (const auto format : {host::PixelFormat::rgb555, host::PixelFormat::rgb565}) {
        // Must be set before `play`, whose forked process starts with a copy of `desktop`.
        desktop.modes = {{640, 480, format}};
        play({"NOSOUND", "LACE", layout.lace}, [&] {
            tap({Key::f5, layout.rows_of == normal ? Key::f3 : Key::f10});
            for (const u8 cells : {cells_40, cells_32}) {
                set_vdp_register(12, cells | shadows | layout.interlace);
                // Both banks first get another picture, so the second noise has old pixels to
                // replace in each.
                show_noise(1);
                advance(2);
                show_noise(2);
                expect_in_both_banks(layout.rows_of);
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, Layouts,
                         testing::Values(LayoutCase{"normal", normal, "weave", double_resolution},
                                         LayoutCase{"doubled", doubled, "weave", 0},
                                         LayoutCase{"bob", bob, "bob", double_resolution},
                                         LayoutCase{"weave", weave, "weave", double_resolution},
                                         LayoutCase{"weave_filter", weave_filter, "weave-filter", double_resolution}),
                         [](const auto& test) { return test.param.name; });

using Picture = FullFrontEnd;

TEST_F(Picture, OnlyChangedPixelsAreWritten) {
    play({"NOSOUND"}, [] {
        show_noise(1);
        for (const Key key : {Key::f3, Key::f10}) {
            tap({key});
            constexpr u16 mark = 0xFFFF; // no colour of the console's
            *ui_uipinfo.at(320, 240) = mark;
            advance();
            EXPECT_EQ(desktop.picture.at(320, 240), mark);
        }
    });
}

TEST_F(Picture, LeavesNothingBehindWhenTheGameChangesItsMode) {
    play({"NOSOUND"}, [] {
        tap({Key::f5, Key::f10});
        show_noise(1);
        set_vdp_register(12, cells_40 | double_resolution);
        advance(2);
        // The second row of each line held picture in double resolution and must now turn black.
        set_vdp_register(12, cells_40);
        expect_in_both_banks(doubled);
        set_vdp_register(1, rows_30);
        expect_in_both_banks(doubled, 0);
    });
}

TEST_F(Picture, BothBanksLoseTheMenuEvenIfAFrameEndsTwoFields) {
    play({"NOSOUND"}, [] {
        tap({Key::f2});
        desktop.press(Key::digit0);
        advance();
        ui_endfield(); // as under a DMA stall that lasts a whole field
        expect_in_both_banks(normal);
    });
}

TEST_F(Picture, StaysInTheBankWith240LinesWhateverTheRegisterSays) {
    play({"NOSOUND"}, [] {
        set_vdp_register(1, rows_30);
        set_vdp_register(12, cells_40 | double_resolution);
        show_noise(1);
        tap({Key::f5, Key::f10, Key::f6});
        ASSERT_EQ(vdp_vislines, 240);
        expect_in_both_banks(weave_filter, 0);
        set_vdp_register(1, rows_28);
        // The picture must still begin at the top of the area, not eight lines down.
        expect_in_both_banks(weave_filter, 0);
    });
}

TEST_F(Picture, ComesFromTheCellRendererWhenThatIsChosen) {
    // Static, so that the lambda can use it without a capture; with one it would not convert to
    // the plain function pointer `RowsOfLine`.
    static CellFrame frame;
    const RowsOfLine cells = [](int line) {
        Row row;
        for (const vdp_pixel pixel : frame.row(line)) {
            const VdpColour colour = vdp_colour(pixel);
            row.push_back({4 * colour.red, 4 * colour.green, 4 * colour.blue});
        }
        return std::vector<Row>{row};
    };
    play({"NOSOUND", "SIMPLE"}, [&] {
        set_vdp_register(12, cells_40);
        show_noise(1);
        // `cells` reads this frame and not the VDP, so it has to be rendered after the noise is in
        // place.
        frame.render();
        expect_in_both_banks(cells);
        // Shows that the two renderers differ on this noise; otherwise the checks around it could
        // not tell which one drew.
        EXPECT_FALSE(shows(normal, 8));
        tap({Key::f8});
        expect_in_both_banks(normal);
    });
}

} // namespace
