// The compact front end's screen: 320x240 pixels in a fixed palette, plotted line by line as the field runs.
// Its entry points for the machine are those of common/ui.h.
#pragma once

#include "common/types.h"
#include "host/screen.h"

#include <array>
#include <memory>

constexpr int screen_width = 320;
constexpr int screen_height = 240;

// A palette index reads RRRGGGBB.
constexpr host::Palette rgbtab = [] {
    constexpr std::array<u8, 4> blue_levels{0, 74, 149, 224};
    host::Palette palette{};
    for (unsigned index = 0; index < palette.size(); ++index) {
        palette[index] = {.red = static_cast<u8>(bits(index, 5, 3) << 5),
                          .green = static_cast<u8>(bits(index, 2, 3) << 5),
                          .blue = blue_levels[bits(index, 0, 2)]};
    }
    return palette;
}();

using ScreenRow = std::array<u8, screen_width>;
using ScreenPicture = std::array<ScreenRow, screen_height>;

extern std::unique_ptr<host::Screen> screen; // with its window; null while closed
extern ScreenPicture cmp_buf;                // what is on the screen, for screenshots

// Returns 0, or -1 after printing why, with nothing left open.
int open_screen();

// Puts the lines that were plotted in this field before the player.
void show_field();
