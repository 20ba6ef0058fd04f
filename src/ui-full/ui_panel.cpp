/*
 * Draws the text, lines and logos around the picture straight into the bank as 16-bit pixels.
 * `ui_setupscreen` adds the parts that depend on the settings and runs only after a wipe, so a
 * toggled setting shows once the banks are renewed. The figures and the clock are then written
 * over fixed places on each drawn frame while the information is switched on. The doubled layout
 * keeps only the frame rate and the clock, and the menus use `ui_basicbits` alone.
 */
#include "ui-full/ui_panel.h"

#include "amiga/cli-amiga.h"
#include "core/velmorant.h"
#include "ui-full/font.h"
#include "ui-full/logo.h"
#include "ui-full/ui-console.h"
#include "ui-full/ui_text.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>
#include <sstream>

namespace {

constexpr int frame_margin = 20; // from the frame's outer line to the middle area
constexpr int logo_left = (bank_width - logo_width) / 2;

// Above the picture: three columns of function keys, then a rule.
constexpr int keys_top = 20;
constexpr int column_width = 216;
constexpr int value_indent = 126;
constexpr int upper_rule = 65;

// Below it: a rule, then the pad's keys, the figures and the cartridge; the clock is in the corner.
constexpr int lower_rule = 415;
constexpr int details_top = 420;
constexpr int figure_label_left = 120;
// With glyphs 6 pixels wide, the 36 pixels from the label's start cover the six characters before
// the zeros in "FPS:  00" and "Skip: 00", so the figures land on the zeros.
constexpr int figure_left = 156;
constexpr int last_row = bank_height - glyph_height;
constexpr int hour_left = 610;
constexpr int colon_left = 622;
constexpr int minute_left = 628;

constexpr u32 line_level = 24;

// A function rather than a constant, since the colour's bits depend on `ui_uipinfo`, which
// `uip_init` receives at run time.
u16 red() {
    return ui_uipinfo.pixel(line_level, 0, 0);
}

u16 grey() {
    return ui_uipinfo.pixel(line_level, line_level, line_level);
}

void plot_column(int x, int y, std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        ui_plotstring(text, x, y);
        y += glyph_height;
    }
}

void plot_two_digits(u8 value, int x, int y) {
    // Writes 7 as 07, and only the last two digits of a longer number: 137 gives 13 % 10 = 3 and
    // then 7.
    const std::array digits = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    ui_plotstring({digits.data(), digits.size()}, x, y);
}

// A rectangle's outline, `margin` pixels outside the middle area.
void draw_outline(int margin, u16 colour) {
    const int left = middle_left - margin;
    const int top = middle_top - margin;
    const int width = middle_width + 2 * margin;
    const int bottom = top + middle_height + 2 * margin - 1;
    std::fill_n(ui_uipinfo.at(left, top), width, colour);
    std::fill_n(ui_uipinfo.at(left, bottom), width, colour);
    for (int y = top; y <= bottom; ++y) {
        *ui_uipinfo.at(left, y) = colour;
        *ui_uipinfo.at(left + width - 1, y) = colour;
    }
}

void draw_frame() {
    draw_outline(frame_margin, red());
    draw_outline(frame_margin - 1, grey());
}

void draw_rule(int y) {
    std::fill_n(ui_uipinfo.at(0, y), bank_width, red());
    std::fill_n(ui_uipinfo.at(0, y + 1), bank_width, grey());
}

void draw_logo(int top) {
    for (int y = 0; y < logo_height; ++y) {
        for (int x = 0; x < logo_width; ++x) {
            // Each pixel is two bytes, low byte first. For x = 3 and y = 1 the offset is 2 * (282
            // + 3) = 570, so byte 571 is the high half. The components are then repacked in the
            // display's own order.
            const int offset = 2 * (y * logo_width + x);
            const u16 word = make_word(logo[offset + 1], logo[offset]);
            *ui_uipinfo.at(logo_left + x, top + y) =
                ui_uipinfo.pixel(bits(word, logo_redshift, component_bits), bits(word, logo_greenshift, component_bits),
                                 bits(word, logo_blueshift, component_bits));
        }
    }
}

std::string_view on_or_off(bool setting) {
    return setting ? "On " : "Off";
}

void plot_function_keys() {
    plot_column(0, keys_top, {"[F1] License", "[F2] Load/Save state", "[F3] -", "[F4] Save image"});
    plot_column(column_width, keys_top,
                {"[F5] Toggle info:", "[F6] Toggle video:", "[F7] Toggle country:", "[F8] Toggle plotter:"});
    plot_column(2 * column_width, keys_top, {"[F9] Toggle vsync:", "[F10] Full screen", "[F11] -", "[F12] Reset"});
}

void plot_settings() {
    // The order must follow the labels F5 to F8 in `plot_function_keys`, as a value is matched to
    // its label only by its row.
    plot_column(column_width + value_indent, keys_top,
                {
                    on_or_off(ui_info),
                    vdp_pal != 0 ? "Pal " : "NTSC",
                    vdp_overseas != 0 ? "USA/Europe" : "Japan     ",
                    ui_vdpsimple ? "Cell (fast)  " : "Raster (slow)",
                });
    ui_plotstring(on_or_off(ui_vsync), 2 * column_width + value_indent, keys_top);
}

void plot_pad_keys() {
    plot_column(0, details_top,
                {
                    "[A]       A button",
                    "[S]       B button",
                    "[D]       C button",
                    "[RETURN]  Start",
                    "[ARROWS]  D-pad",
                    "[ESCAPE]  QUIT",
                });
}

void plot_cartridge() {
    std::ostringstream summary;
    summary << vel_cartinfo.version << ' ' << std::hex << std::uppercase << vel_cartinfo.checksum << ' '
            << vel_cartinfo.country;
    plot_column(column_width, details_top, {summary.str(), vel_cartinfo.name_domestic, vel_cartinfo.name_overseas});
}

void draw_whole_panel() {
    ui_basicbits();
    draw_rule(upper_rule);
    draw_rule(lower_rule);
    plot_pad_keys();
    plot_column(figure_label_left, details_top, {"FPS:  00", "Skip: 00"});
    plot_function_keys();
    plot_settings();
    plot_cartridge();
}

} // namespace

void ui_setupscreen() {
    if (!ui_fullscreen) {
        if (ui_info) {
            draw_whole_panel();
        } else {
            draw_frame();
        }
    }
    // The clock is shown in the doubled layout too, and `ui_plotclock` writes only the digits, so
    // the colon is put in here, once for each wipe.
    if (ui_info) {
        ui_plotstring(":", colon_left, last_row);
    }
}

void ui_basicbits() {
    constexpr std::string_view version = "0.35";
    ui_plotstring("Dorvalisk - Copyright (c) 2026 the Velmorant authors", 0, 0);
    ui_plotstring(version, bank_width - version.size() * glyph_width, 0);
    draw_frame();
    // The logos come after the frame because they lie over it: they reach 40 rows out from the
    // middle area, while the frame's lines are 20 and 19 rows out, so each logo covers a stretch
    // of them.
    draw_logo(middle_top - logo_height);
    draw_logo(middle_top + middle_height);
}

void ui_plotfps(int frames_per_second) {
    if (ui_fullscreen) {
        plot_two_digits(frames_per_second, 0, last_row);
    } else {
        plot_two_digits(frames_per_second, figure_left, details_top);
    }
}

void ui_plotskip(int frames_per_picture) {
    // One row below the frame rate, where `draw_whole_panel` put the "Skip: 00" label.
    plot_two_digits(frames_per_picture, figure_left, details_top + glyph_height);
}

void ui_plotclock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    plot_two_digits(local.tm_hour, hour_left, last_row);
    plot_two_digits(local.tm_min, minute_left, last_row);
}
