// The Z80's memory map: its RAM, the sound chips and its window onto the 68000's bus.
#pragma once

#include "common/busz80.h"

int memz80_init();
