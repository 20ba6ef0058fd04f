/*
 * Tests the layer that keeps the Z80 in step with the 68000's clock and handles its bus, reset,
 * interrupt and bank lines. The fixture wires memory and initialises the machine; a test then
 * loads a program with start, which also releases the reset and gives the Z80 its bus. Time passes
 * when cpu68k_clocks is moved and cpuz80_sync catches up, and the PC tells how much code ran.
 * Programs that write to the window call back into the test in the middle of a burst, so that the
 * Z80 can pull its own lines.
 */
#include "z80/cpuz80.h"

#include "common/busz80.h"
#include "cpu68k/cpu68k.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr u16 window = 0x8000;
constexpr int line_clocks = 487;

// A test must set this before its program writes to the window, as calling an empty std::function
// throws.
std::function<void(u8 value)> on_window_write;

// The Z80 with only its RAM, and a window whose writes go to `on_window_write`.
class Z80Binding : public testing::Test {
protected:
    Z80Binding() {
        memz80_fetch_byte.fill([](u16 address) { return cpuz80_ram[address & cpuz80_ram_mask]; });
        memz80_store_byte.fill([](u16 address, u8 value) {
            if (address >= window) {
                on_window_write(value);
            } else {
                cpuz80_ram[address & cpuz80_ram_mask] = value;
            }
        });
        cpuz80_on = true;
        cpu68k_clocks = 0;
        cpuz80_init();
    }

    // Copies to address 0 and leaves the rest of the RAM alone, so an empty program only releases
    // the lines. The PC is not set here.
    static void start(const std::vector<u8>& program) {
        std::ranges::copy(program, cpuz80_ram.begin());
        cpuz80_unresetcpu();
        cpuz80_start();
    }

    static cpuz80_context core() {
        cpuz80_context context;
        z80_getcontext(&context);
        return context;
    }

    // In cleared RAM the PC counts the NOPs that were run.
    static u16 pc_after(int clocks) {
        // A NOP takes 4 T-states, so 60 clocks, or 28 T-states, move the PC by 7.
        cpu68k_clocks += clocks;
        cpuz80_sync();
        return core().pc;
    }
};

TEST_F(Z80Binding, CatchesUpAtSevenFifteenthsAndCarriesItsOvershoot) {
    // 487 * 7 / 15 is 227, which 57 NOPs overrun by one T-state. At clock 490 the total due is
    // still 228, and at 491 it is 229, so one more NOP runs.
    start({});
    EXPECT_EQ(pc_after(line_clocks), 57) << "227 T-states are offered and 228 run, up to clock 488";
    EXPECT_EQ(pc_after(3), 57);
    EXPECT_EQ(pc_after(1), 58);

    cpuz80_endfield();
    cpu68k_clocks = 0;
    EXPECT_EQ(pc_after(line_clocks), 58 + 57);
}

TEST_F(Z80Binding, TimeInWhichItMayNotRunIsSkipped) {
    cpuz80_start();
    EXPECT_EQ(pc_after(1000), 0) << "held in reset";
    cpuz80_unresetcpu();
    cpu68k_clocks += 60;
    cpuz80_stop();
    EXPECT_EQ(core().pc, 7) << "a bus request catches up first";
    // The time without the bus is lost: after the restart, 60 clocks again give just 7 NOPs.
    cpu68k_clocks += 1000;
    cpuz80_start();
    EXPECT_EQ(pc_after(60), 14);
    cpuz80_on = false;
    EXPECT_EQ(pc_after(1000), 14);
}

TEST_F(Z80Binding, TimeSpentHaltedIsMadeUpAfterTheInterrupt) {
    // The first run takes 10 + 4 + 4 T-states, and cpuz80_stop adds 4 for another look at the
    // halt. The 678 left of 700 need 170 NOPs, counted from the interrupt's address, 38h.
    start({0x31, 0x00, 0x20, 0xFB, 0x76}); // ld sp,2000h; ei; halt
    EXPECT_EQ(pc_after(1500), 4);
    cpuz80_stop();
    EXPECT_EQ(cpuz80_interrupt(), z80_int_accepted) << "also without its bus";
    EXPECT_EQ(cpuz80_interrupt(), z80_int_dropped);
    cpuz80_active = true;
    EXPECT_EQ(pc_after(0), 0x38 + 170) << "700 T-states, less the 22 that ran";
}

TEST_F(Z80Binding, TheResetLineRestartsTheCoreAloneAndAMachineResetEverything) {
    start({0xFB});
    // A single write puts its bit at the top of the bank, at 0x800000, which is enough to see
    // whether a reset clears it.
    cpuz80_bankwrite(1);
    pc_after(100);
    cpuz80_resetcpu();
    EXPECT_EQ(cpuz80_interrupt(), 0);
    EXPECT_EQ(std::tuple(core().pc, cpuz80_ram[0], cpuz80_bank, cpuz80_active), std::tuple(0, 0xFB, 0x800000U, true));

    cpuz80_unresetcpu();
    cpuz80_reset();
    EXPECT_EQ(std::tuple(cpuz80_ram[0], cpuz80_bank, cpuz80_active, cpuz80_resetting), std::tuple(0, 0U, false, true));
}

TEST_F(Z80Binding, TheBankIsShiftedInLowestBitFirst) {
    // Bit 0 of each value counts, so 0xFF is a 1 and 0xFE a 0. The bank holds nine bits, from bit
    // 15 up, so the first of these ten writes drops out and the last two zeros end up in bits 22
    // and 23.
    for (const u32 value : {1, 1, 0xFF, 1, 1, 1, 1, 1, 0xFE, 0}) {
        cpuz80_bankwrite(value);
    }
    EXPECT_EQ(cpuz80_bank, 0x3F8000U);
}

TEST_F(Z80Binding, AfterALoadedStateInterruptsStillGoTo38AndDamageIsHarmless) {
    cpuz80_z80.iff1 = cpuz80_z80.iff2 = cpuz80_z80.im = 0xFF;
    cpuz80_z80.sp = 0x2000;
    cpuz80_bank = 0xFFFFFFFF;
    cpuz80_updatecontext();
    EXPECT_EQ(std::tuple(cpuz80_bank, core().iff1, core().im), std::tuple(0xFF8000U, 1U, 0U));

    start({0xED, 0x57}); // ld a,i
    // 3 clocks offer one T-state, enough for one whole instruction.
    pc_after(3);
    EXPECT_EQ(core().af, 0x0044);
    cpuz80_interrupt();
    EXPECT_EQ(core().pc, 0x38);
}

TEST_F(Z80Binding, RequestingItsOwnBusStopsItAfterTheBurst) {
    int writes = 0;
    on_window_write = [&](u8) {
        ++writes;
        EXPECT_TRUE(cpuz80_executing());
        // The core is inside its burst here, so the bus is given up only when it returns. After 17
        // T-states for the two instructions, 53 NOPs use up the other 210 and bring the PC from 4
        // to 57.
        cpuz80_stop();
        EXPECT_EQ(cpuz80_interrupt(), z80_int_dropped);
        EXPECT_EQ(core().pc, 4);
    };
    start({0xFB, 0x32, 0x00, 0x80}); // ei; ld (8000h),a
    EXPECT_EQ(pc_after(line_clocks), 57);
    EXPECT_EQ(pc_after(line_clocks), 57);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(cpuz80_executing());
}

TEST_F(Z80Binding, ResettingItselfWaitsUntilTheCoreHasReturned) {
    on_window_write = [](u8) { cpuz80_resetcpu(); };
    // SP is 0 after the reset, so the push goes to FFFFh and FFFEh, both in the window.
    start({0xCD, 0x00, 0x01}); // call 100h, with the stack in the window
    EXPECT_EQ(pc_after(line_clocks), 0);
    EXPECT_TRUE(cpuz80_resetting);

    start({0xFB, 0x76, 0x00}); // ei; halt
    pc_after(line_clocks);
    EXPECT_EQ(cpuz80_interrupt(), z80_int_accepted);
    EXPECT_EQ(std::tuple(core().pc, core().sp), std::tuple(0, 0)) << "an interrupt's push reaches the window too";
}

TEST_F(Z80Binding, RandomCodeThatPullsItsOwnLinesRunsSafely) {
    constexpr std::array lines{cpuz80_start, cpuz80_stop, cpuz80_resetcpu, cpuz80_unresetcpu, cpuz80_sync};
    int pulls = 0;
    on_window_write = [&](u8 value) {
        ++pulls;
        // cpuz80_sync is among these, so the burst is also asked to catch up from within itself.
        lines[value % lines.size()]();
    };
    std::mt19937 random(1);
    for (int program = 0; program < 100; ++program) {
        std::ranges::generate(cpuz80_ram, std::ref(random));
        for (int burst = 0; burst < 100; ++burst) {
            // Takes the core's state, changes the PC and writes it back, so each burst starts
            // somewhere new with the registers of the last one.
            cpuz80_z80 = core();
            cpuz80_z80.pc = random();
            cpuz80_updatecontext();
            cpuz80_endfield();
            cpu68k_clocks = 0;
            start({});
            pc_after(line_clocks);
            cpuz80_interrupt();
            ASSERT_FALSE(cpuz80_executing());
        }
    }
    // Makes sure that the random code did reach the window often enough for the test to mean
    // something.
    EXPECT_GT(pulls, 1000);
}

} // namespace
