// The two fast execution modes. Each runs the machine, field after field, until `vel_quit` is set, and
// leaves it exactly as a loop on `event_doframe` would.
#pragma once

#include <cstddef>

// The optimised interpreter. It needs no preparation and cannot fail.
void event_init_interpreter();
void event_go_interpreter();

// Whether this host can run translated code, which is for 32-bit PowerPC.
bool event_compiler_available();

constexpr std::size_t compile_buffer_bytes = 0x400000;

// Compiled mode, for hosts where it is available. `event_go_compiler` returns false if the run failed,
// after saying why: there was no memory for it, or the 68000 left the cartridge and the work RAM.
void event_init_compiler(std::size_t buffer_bytes = compile_buffer_bytes);
[[nodiscard]] bool event_go_compiler();
