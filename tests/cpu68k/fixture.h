// A freshly started 68000 on the flat bus.
#pragma once

#include "cpu68k/reg68k.h"
#include "cpu68k/working_state.h"
#include "support/flat_bus.h"

#include <gtest/gtest.h>

#include <vector>

using Code = std::vector<u16>;

class Cpu68k : public testing::Test {
protected:
    static constexpr u32 start = 0x1000;
    static constexpr u32 stack = 0x8000;
    static constexpr u16 nop = 0x4E71;
    static constexpr u16 rts = 0x4E75;
    static constexpr u16 branch_to_itself = 0x60FE;

    // The bus has to be there before the vectors are written, and the vectors before the reset,
    // which takes the stack pointer from address 0 and the PC from address 4.
    void SetUp() override {
        flat_bus::install();
        ASSERT_EQ(cpu68k_init(), 0);
        poke_long(0, stack);
        poke_long(4, start);
        cpu68k_reset();
    }

    static void poke_long(u32 address, u32 value) { flat_bus::poke(address, Code{high_word(value), low_word(value)}); }

    static u32 peek_long(u32 address) { return make_long(flat_bus::peek(address), flat_bus::peek(address + 2)); }

    // Runs the instruction at the PC through one of its handlers.
    static void run_instruction(std::size_t slot = slot_b) {
        // Must exist while the handler runs and be gone before a caller looks at `regs`.
        const WorkingState state;
        const u16 opcode = flat_bus::peek(regs.pc);
        ASSERT_NE(cpu68k_iibtable[opcode], nullptr);
        cpu68k_ipcrec ipc{};
        // Decoded alone and not as part of a block, so no later instruction narrows the flags to
        // compute.
        cpu68k_decode(regs.pc, opcode, &ipc);
        cpu68k_functable[opcode][slot](&ipc);
    }
};
