// The generated code that is not a translation: the stubs, the two sequences that they share with every block,
// and the routines that they call.
#pragma once

#include "compiler/ppc.h"

// Jumps to the code for the PC. Every block ends so: blocks never return, and never jump to each other.
void emit_dispatch();

// Runs the line events that are due and starts the next slice.
void emit_catchup();

void emit_go_stub(const u32* first_level_table);
void emit_exit_stub(ppc::Label& exit);
void emit_compile_stub();
void emit_ram_stub();
void emit_bad_stub(ppc::Label& exit);

// For generated code only: they find the working state loaded and the slice's budget in `vdp_nextevent`.
void event_compiler_catchup();
const void* event_compiler_compile();
void event_compiler_ram();
void dump_go();
void dump_exit();
void dump_bad();
