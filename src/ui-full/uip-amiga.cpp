/*
 * Opens a screen with two banks and keeps the caller's description of it current: component
 * shifts, bank addresses and the bank to draw in. `uip_init` has to come first, since it stores
 * the pointer that the other functions write through; `uip_vgamode` then opens the screen. The
 * number of the shown bank is kept here, and the bank to draw in is derived from it.
 */
#include "ui-full/uip-amiga.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "sound/soundp.h"
#include "ui-full/ui_panel.h"
#include "ui-full/uip_keyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int bank_count = 2;

std::unique_ptr<host::Screen> screen;
uip_screeninfo* uip_uipinfo = nullptr;
int uip_displaybanknum = 0;

std::optional<host::ScreenMode> choose_mode() {
    const host::ModeFilter filter{bank_width, bank_height, {host::PixelFormat::rgb565, host::PixelFormat::rgb555}};
    if (!cli_amiga.requester) {
        return frontend_bestmode(filter);
    }
    const auto mode = host::request_mode("640x480", filter);
    if (!mode) {
        std::puts("You must select an 15/16bit 640x480 screenmode!");
    }
    return mode;
}

int open_screen() {
    const auto mode = choose_mode();
    if (!mode) {
        return -1;
    }
    screen = frontend_openscreen(*mode, bank_count, "Dorvalisk");
    return screen ? 0 : -1;
}

void close_screen() {
    screen.reset();
    soundp_stop();
}

void describe_screen() {
    const bool depth_16 = screen->mode().format == host::PixelFormat::rgb565;
    uip_uipinfo->redshift = depth_16 ? 11 : 10;
    // In 565 the green field starts at bit 5; a shift of 6 skips the lowest of its six bits.
    uip_uipinfo->greenshift = depth_16 ? 6 : 5;
    uip_uipinfo->blueshift = 0;
    uip_uipinfo->bytesperrow = screen->bytes_per_row();
    uip_uipinfo->bank0 = screen->pixels16(0).data();
    uip_uipinfo->bank1 = screen->pixels16(1).data();
}

void draw_into(int bank) {
    uip_uipinfo->drawbank = bank == 0 ? uip_uipinfo->bank0 : uip_uipinfo->bank1;
}

void clear_area(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        std::fill_n(uip_uipinfo->at(left, y), width, 0);
    }
}

} // namespace

void uip_init(uip_screeninfo& info) {
    uip_uipinfo = &info;
    uip_releasekeys();
}

int uip_vgamode() {
    if (open_screen() != 0) {
        return 1;
    }
    std::atexit(close_screen);
    describe_screen();
    // Showing a bank sends drawing to the other, so bank 1 is cleared while 0 is shown, then the
    // reverse.
    for (int bank = 0; bank < bank_count; ++bank) {
        uip_displaybank(bank);
        uip_clearscreen();
        ui_setupscreen();
    }
    return 0;
}

host::Screen& uip_screen() {
    // Valid only after `uip_vgamode` has returned 0; before that there is no screen to refer to.
    return *screen;
}

void uip_displaybank(int bank) {
    // The exclusive or turns 0 into 1 and 1 into 0.
    uip_displaybanknum = bank == uip_hiddenbank ? uip_displaybanknum ^ 1 : bank;
    screen->show(uip_displaybanknum);
    uip_doublebank();
}

int uip_whichbank() {
    return uip_displaybanknum;
}

void uip_singlebank() {
    draw_into(uip_displaybanknum);
}

void uip_doublebank() {
    draw_into(uip_displaybanknum ^ 1);
}

void uip_clearscreen() {
    clear_area(0, 0, bank_width, bank_height);
}

void uip_clearmiddle() {
    clear_area(middle_left, middle_top, middle_width, middle_height);
}

void uip_vsync() {
    screen->wait_vertical_blank();
}
