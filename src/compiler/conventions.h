// What all generated code agrees on: which host register holds what, and how it calls the emulator's routines.
#pragma once

#include "compiler/ppc.h"

#include <cstdint>

// The 68000's working state, where its handlers keep it too.
constexpr ppc::Reg reg_pc{14};
constexpr ppc::Reg reg_file{15}; // the address of D0-A7
constexpr ppc::Reg reg_sr{16};
constexpr unsigned reg_sr_shift = 16; // the SR lies in the upper half

// Set up by the go stub. Like all registers from r14 up, they survive calls.
constexpr ppc::Reg reg_budget{18};    // the clocks left until the next line event
constexpr ppc::Reg reg_tables{19};    // the address of the first-level lookup table
constexpr ppc::Reg reg_clocks{20};    // the address of `cpu68k_clocks`
constexpr ppc::Reg reg_nextevent{21}; // the address of `vdp_nextevent`

// What an instruction must keep across a memory access.
constexpr ppc::Reg reg_source{22};
constexpr ppc::Reg reg_address{23};

// A result is computed where a write handler expects its value. r0, r3, r5 and r6 are scratch, and r7 to
// r12 are handed out by `work_register`; a call destroys them all.
constexpr ppc::Reg reg_result{4};

// An address as generated code holds it. Only a 32-bit host can run that code, so nothing is lost.
template <typename T>
u32 host_address(T* pointer) {
    return static_cast<u32>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Calls a routine, with its arguments in r3 and r4 and its result in r3.
template <typename Routine>
void emit_call(Routine* routine) {
    ppc::li32(ppc::r0, host_address(routine));
    ppc::mtlr(ppc::r0);
    ppc::blrl();
}
