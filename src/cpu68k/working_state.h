// Where the PC, the SR and the address of D0-A7 are kept while 68000 code runs. On 32-bit PowerPC they are
// r14, r15 and r16, where translated code expects them; elsewhere they are ordinary variables.
#pragma once

#include "cpu68k/cpu68k.h"

#include <utility>

#if defined(__powerpc__) && !defined(__powerpc64__)

register u32 reg68k_pc asm("r14");
register u32* reg68k_regs asm("r15");
register u32 reg68k_sr_word asm("r16");
constexpr unsigned reg68k_sr_shift = 16;

inline void reg68k_set_register_base(u32* base) {
    reg68k_regs = base;
}

#else

inline u32 reg68k_pc;
inline constexpr u32* reg68k_regs = regs.regs.data();
inline u32 reg68k_sr_word;
constexpr unsigned reg68k_sr_shift = 0;

inline void reg68k_set_register_base(u32* /*base*/) {}

#endif

inline u16 reg68k_sr() {
    return static_cast<u16>(reg68k_sr_word >> reg68k_sr_shift);
}

inline bool reg68k_sr_has(u16 mask) {
    return (reg68k_sr_word & u32{mask} << reg68k_sr_shift) != 0;
}

// Replaces the SR's bits in `mask` by `value`, which has no others.
inline void reg68k_replace_sr(u32 mask, u32 value) {
    reg68k_sr_word = (reg68k_sr_word & ~(mask << reg68k_sr_shift)) | value << reg68k_sr_shift;
}

// Writes the whole SR. A change of mode brings the other stack pointer into A7.
inline void reg68k_write_sr(u32 value) {
    if (((value ^ reg68k_sr()) & sr_supervisor) != 0) {
        std::swap(reg68k_regs[reg_a7], regs.sp);
    }
    reg68k_sr_word = (value & sr_implemented) << reg68k_sr_shift;
}

inline void reg68k_load_state() {
    reg68k_pc = regs.pc;
    reg68k_sr_word = u32{regs.sr} << reg68k_sr_shift;
}

inline void reg68k_store_state() {
    regs.pc = reg68k_pc;
    regs.sr = reg68k_sr();
}

// Loads the working state from `regs` for a scope. At its end the state is written back, and the caller
// gets back its own: an interrupted slice its PC and SR, a library the three host registers.
class WorkingState {
public:
    WorkingState() {
        reg68k_set_register_base(regs.regs.data());
        reg68k_load_state();
    }

    ~WorkingState() {
        reg68k_store_state();
        reg68k_pc = outer_pc_;
        reg68k_set_register_base(outer_regs_);
        reg68k_sr_word = outer_sr_word_;
    }

    WorkingState(const WorkingState&) = delete;
    WorkingState& operator=(const WorkingState&) = delete;

private:
    u32 outer_pc_ = reg68k_pc;
    u32* outer_regs_ = reg68k_regs;
    u32 outer_sr_word_ = reg68k_sr_word;
};
