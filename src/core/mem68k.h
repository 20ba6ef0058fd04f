// The 68000's memory map: what answers on each page of its bus, and the pads behind the I/O page.
#pragma once

#include "common/bus68k.h"

#include <array>

// Each button is true while it is held.
struct mem68k_padstate {
    bool a = false;
    bool b = false;
    bool c = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool start = false;
};

// The pads in ports 1 and 2, written by the front end.
extern std::array<mem68k_padstate, 2> mem68k_cont;

int mem68k_init();
