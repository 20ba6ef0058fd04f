// The compact front end's screen: opening it, and turning the VDP's rows into palette indices.
#include "ui-compact/ui-amiga.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "common/endian.h"
#include "common/ui.h"
#include "vdp/vdp_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

std::unique_ptr<host::Screen> screen;
ScreenPicture cmp_buf;

namespace {

static_assert(screen_width == vdp_max_width && screen_height == vdp_max_lines);

constexpr int frame_rows_shown = 224; // by the cell renderer, also in 30-row mode

std::array<vdp_pixel, screen_width> linedata;
CellFrame framedata;

// The palette index of each `vdp_pixel`. Pixels are stored four to a word, and the table stands once for each
// place in the word, so that they are joined without shifts.
constexpr int group_size = sizeof(u32);
std::array<std::array<u32, 256>, group_size> pal;

u8* baseaddress = nullptr;
int bpr = 0; // bytes per row

std::optional<host::ScreenMode> choose_mode() {
    constexpr auto format = host::PixelFormat::indexed8;
    if (!cli_amiga.requester) {
        return frontend_bestmode({screen_width, screen_height, {format}});
    }
    const auto mode = host::request_mode("320x240");
    if (!mode || mode->width != screen_width || mode->format != format) {
        std::puts("You must select an 8bit screenmode with a width of 320 pixels!");
        return std::nullopt;
    }
    return mode;
}

bool converting() {
    return cli_amiga.speedtest != SpeedTest::render_only;
}

void set_index(vdp_pixel pixel, u8 index) {
    for (int place = 0; place < group_size; ++place) {
        pal[place][pixel] = big_endian(u32{index} << 8 * (group_size - 1 - place));
    }
}

void refresh_colours() {
    // Halving an index moves a bit of each component into the top bit of the next one.
    constexpr u8 top_bits = 0b100'100'10;
    vdp_take_changed_colours([](int colour, VdpColour levels) {
        const u8 index = levels.red << 5 | levels.green << 2 | levels.blue >> 1;
        set_index(colour, index);
        set_index(vdp_pixel_highlight | colour, index >> 1 | top_bits);
        set_index(vdp_pixel_shadow | colour, index >> 1 & ~top_bits);
    });
}

void convert_row(int row, PixelRow pixels) {
    if (!converting() || (ui_vdpsimple && row >= frame_rows_shown)) {
        return;
    }
    refresh_colours();
    ScreenRow& indices = cmp_buf[row];
#pragma GCC unroll 80
    for (int x = 0; x < screen_width; x += group_size) {
        const u32 group = pal[0][pixels[x]] | pal[1][pixels[x + 1]] | pal[2][pixels[x + 2]] | pal[3][pixels[x + 3]];
        std::memcpy(&indices[x], &group, sizeof group);
    }
    std::ranges::copy(indices, baseaddress + row * bpr);
}

} // namespace

int open_screen() {
    const auto mode = choose_mode();
    if (!mode) {
        return -1;
    }
    screen = frontend_openscreen({screen_width, screen_height, mode->format}, 1, "Dorvalisk-lite");
    if (!screen) {
        return -1;
    }
    screen->set_palette(rgbtab);
    baseaddress = screen->pixels8().data();
    bpr = screen->bytes_per_row();
    return 0;
}

void ui_line(int line) {
    if (ui_plotfield) {
        vdp_take_due_rows(line, ui_vdpsimple, linedata, framedata, convert_row);
    }
}

void show_field() {
    if (ui_plotfield && converting()) {
        screen->show();
    }
}
