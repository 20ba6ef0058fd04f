// Compiled mode's memory: the code buffer, with the stubs at its start and translated blocks after them,
// and the two-level table that gives the host code to run for every 68000 PC.
#pragma once

#include "cpu68k/cpu68k.h"

#include <cstddef>

struct compile_codebuf {
    const u32* buf_start;
    const u32* buf_free; // where the first block goes
    const u32* buf_end;
    const u32* stub_go;      // enters compiled mode; to be called with the working state loaded
    const u32* stub_compile; // stands for every PC in the cartridge space that has no translation yet
    const u32* stub_ram;     // stands for the work RAM, whose code is stepped
    const u32* stub_bad;     // stands for everything between the two, and ends the run
    const u32* stub_exit;    // returns to the caller of `stub_go`
};

// Sets everything up, with a code buffer of at least a kilobyte. Says so and returns null if there is no memory.
const compile_codebuf* compile_init(std::size_t buffer_bytes);

// Translates a block of the cartridge space, enters it in the table and returns its code, which refers to the
// block's entries. All earlier translations may be dropped to make room, so none may be running.
const void* compile_make(const cpu68k_ipclist& block);

// Makes the next dispatch leave compiled mode, whatever the PC.
void compile_quit();

void compile_exit();
