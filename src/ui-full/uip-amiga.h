// The screen: two banks of 640x480 pixels, of which one is shown while the other is drawn.
#pragma once

#include "common/types.h"
#include "host/screen.h"

constexpr int bank_width = 640;
constexpr int bank_height = 480;

// The area of 320x240 pixels that holds the picture at its normal size, and the menus.
constexpr int middle_width = 320;
constexpr int middle_height = 240;
constexpr int middle_left = (bank_width - middle_width) / 2;
constexpr int middle_top = (bank_height - middle_height) / 2;

// Pixels have five bits a component at either depth: the sixth bit of green stays clear.
constexpr unsigned component_bits = 5;

struct uip_screeninfo {
    u8 redshift = 0;
    u8 greenshift = 0;
    u8 blueshift = 0;
    int bytesperrow = 0;
    u16* bank0 = nullptr;
    u16* bank1 = nullptr;
    u16* drawbank = nullptr;

    u16 pixel(u32 red, u32 green, u32 blue) const {
        return static_cast<u16>(red << redshift | green << greenshift | blue << blueshift);
    }

    int pixelsperrow() const { return bytesperrow / 2; }

    // A place in the drawing bank.
    u16* at(int x, int y) const { return drawbank + y * pixelsperrow() + x; }
};

// Takes the description that the screen is to keep up to date, and prepares the keyboard.
void uip_init(uip_screeninfo& info);

// Opens the display with the panel in both banks; it closes when the program ends. Returns 0, or 1 after
// printing why it does not open.
int uip_vgamode();

// The open screen, whose window is the source of the keys.
host::Screen& uip_screen();

constexpr int uip_hiddenbank = -1;

// Shows bank 0, bank 1 or `uip_hiddenbank`; drawing then goes to the other.
void uip_displaybank(int bank);
int uip_whichbank();

// Drawing goes to the shown bank, for a menu; or to the hidden one, for play.
void uip_singlebank();
void uip_doublebank();

void uip_clearscreen();
void uip_clearmiddle();

void uip_vsync();
