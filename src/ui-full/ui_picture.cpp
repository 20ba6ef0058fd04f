#include "ui-full/ui_picture.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "common/ui.h"
#include "ui-full/ui-console.h"
#include "ui-full/uiplot.h"
#include "vdp/vdp_output.h"

#include <utility>

namespace {

// Three buffers that take each role in turn. A copy is named after the bank that is shown while its own
// bank is drawn: `ui_screen0` is what bank 1 holds.
std::array<Picture, 3> ui_screen;
Picture* ui_screen0 = nullptr;
Picture* ui_screen1 = nullptr;
Picture* ui_newscreen = nullptr;

std::array<vdp_pixel, vdp_max_width> gfx;
CellFrame cell_frame;

Picture*& hidden_copy() {
    return uip_whichbank() == 1 ? ui_screen1 : ui_screen0;
}

Layout current_layout() {
    if (!ui_fullscreen) {
        return Layout::normal;
    }
    if (!vdp_double_resolution()) {
        return Layout::doubled;
    }
    switch (ui_interlace) {
    case Interlace::bob: return Layout::bob;
    case Interlace::weave: return Layout::weave;
    default: return Layout::weave_filter;
    }
}

void convert_row(int row, PixelRow pixels) {
    uiplot_checkpalcache();
    uiplot_convertdata16(pixels.data(), (*ui_newscreen)[row].data(), vdp_width());
}

// Where a line begins in the drawing bank.
u16* line_start(const Placement& place, int line) {
    if (place.layout == Layout::normal) {
        return ui_uipinfo.at(middle_left + place.left, middle_top + place.top + line);
    }
    return ui_uipinfo.at(2 * place.left, 2 * (place.top + line));
}

void write_changes(const Placement& place) {
    for (int line = 0; line < place.lines; ++line) {
        const u16* row = (*ui_newscreen)[line].data();
        const u16* copy = (*hidden_copy())[line].data();
        u16* screen = line_start(place, line);
        if (place.layout == Layout::normal) {
            uiplot_render16_x1(row, copy, screen, place.width);
        } else if (place.layout == Layout::doubled) {
            uiplot_render16_x2h(row, copy, screen, place.width);
        } else {
            uiplot_render16_x2(row, copy, screen, ui_uipinfo.bytesperrow, place.width);
        }
    }
}

// Interleaves this field with the one drawn before it. No copy says what the bank holds, so all is written.
void weave_fields(const Placement& place) {
    static constexpr PictureRow black{};
    const Picture& even = vdp_oddframe != 0 ? ui_shownpicture() : *ui_newscreen;
    const Picture& odd = vdp_oddframe != 0 ? *ui_newscreen : ui_shownpicture();
    for (int line = 0; line < place.lines; ++line) {
        u16* upper = line_start(place, line);
        u16* lower = upper + ui_uipinfo.pixelsperrow();
        if (place.layout == Layout::weave) {
            uiplot_render16_x2h(even[line].data(), nullptr, upper, place.width);
            uiplot_render16_x2h(odd[line].data(), nullptr, lower, place.width);
        } else {
            const PictureRow& next_even = line + 1 < place.lines ? even[line + 1] : black;
            uiplot_irender16_weavefilter(even[line].data(), odd[line].data(), upper, place.width);
            uiplot_irender16_weavefilter(odd[line].data(), next_even.data(), lower, place.width);
        }
    }
}

} // namespace

Placement ui_placement() {
    // The count of lines lags behind register 1, so a game that has left 30 rows may still have 240 lines.
    return {
        .layout = current_layout(),
        .width = vdp_width(),
        .lines = vdp_vislines,
        .left = (vdp_max_width - vdp_width()) / 2,
        .top = vdp_30_rows() ? 0 : (vdp_max_lines - vdp_vislines) / 2,
    };
}

void ui_initpictures() {
    ui_screen.fill({});
    ui_screen0 = &ui_screen.at(0);
    ui_screen1 = &ui_screen.at(1);
    ui_newscreen = &ui_screen.at(2);
}

void ui_clearhiddencopy() {
    hidden_copy()->fill({});
}

void ui_line(int line) {
    if (ui_plotfield) {
        vdp_take_due_rows(line, ui_vdpsimple, gfx, cell_frame, convert_row);
    }
}

void ui_rendertoscreen() {
    const Placement place = ui_placement();
    if (place.layout == Layout::weave || place.layout == Layout::weave_filter) {
        weave_fields(place);
    } else {
        write_changes(place);
    }
    std::swap(hidden_copy(), ui_newscreen);
    uip_displaybank(uip_hiddenbank);
    if (ui_vsync) {
        uip_vsync();
    }
}

const Picture& ui_shownpicture() {
    return uip_whichbank() == 1 ? *ui_screen0 : *ui_screen1;
}
