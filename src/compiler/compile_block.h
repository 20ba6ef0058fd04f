// The translation of one decoded block: its instructions one after another, then the epilogue.
#pragma once

#include "cpu68k/cpu68k.h"

void compile_make_block(const cpu68k_ipclist& block);

// A few words that leave all of the block to the interpreter, for a block that even an empty buffer cannot hold.
void compile_interpreted_block(const cpu68k_ipclist& block);

// Charges the whole block, runs the line events if that spends the budget, and goes on at the PC.
void compile_epilogue(const cpu68k_ipclist& block);
