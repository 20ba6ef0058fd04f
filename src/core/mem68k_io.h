// The handlers of the I/O page and of the Z80 control page, for the 68000's memory map.
#pragma once

#include "common/types.h"

// Clears the controller ports and releases every button.
void mem68k_init_io();

u32 mem68k_fetch_io_byte(u32 address);
u32 mem68k_fetch_io_word(u32 address);
u32 mem68k_fetch_io_long(u32 address);
void mem68k_store_io_byte(u32 address, u32 value);
void mem68k_store_io_word(u32 address, u32 value);
void mem68k_store_io_long(u32 address, u32 value);

u32 mem68k_fetch_ctrl_byte(u32 address);
u32 mem68k_fetch_ctrl_word(u32 address);
void mem68k_store_ctrl_byte(u32 address, u32 value);
void mem68k_store_ctrl_word(u32 address, u32 value);
