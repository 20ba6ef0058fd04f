// The Z80's 16-bit bus: a read and a write handler for each 256-byte page. `memz80_init` fills the tables.
#pragma once

#include "common/types.h"

#include <array>

constexpr unsigned memz80_page_shift = 8;
constexpr unsigned memz80_pages = 256;

using memz80_fetch_handler = u8 (*)(u16 address);
using memz80_store_handler = void (*)(u16 address, u8 value);

extern std::array<memz80_fetch_handler, memz80_pages> memz80_fetch_byte;
extern std::array<memz80_store_handler, memz80_pages> memz80_store_byte;
