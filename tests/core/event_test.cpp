/*
 * Drives the scheduler by hand and checks where the beam, the clock, the blank flags and the
 * interrupts stand afterwards. Most tests place the beam with pass_to, which stalls the 68000 up
 * to a line and clock of the field; others stall it for a number of bytes with event_freeze or run
 * a field with event_doframe. The results are read from the core's global variables, which the
 * fixture's machine sets up anew for each test. Positions within a test must go forward, since
 * pass_to works out the clocks still to go from cpu68k_clocks.
 */
#include "core/event.h"

#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "sound/velsound.h"
#include "support/machine.h"
#include "support/tiny_cartridge.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int line_length = 487;
// This bit belongs to VDP register 0, the two below to register 1.
constexpr u8 hint_enabled = 0x10;
constexpr u8 vint_enabled = 0x20;
constexpr u8 display_enabled = 0x40;

class Scheduler : public testing::Test {
protected:
    // Moves the clock forward to a place in the current field, and handles the events up to there.
    static void pass_to(int line, int clock = 0) { event_freeze_clocks(line * line_length + clock - cpu68k_clocks); }

    Machine machine{tiny_cartridge()};
};

TEST_F(Scheduler, EveryLineOfEveryFieldHasItsEventsAtTheSameOffsets) {
    event_nextevent();
    for (int line = 0; line < 2 * 262; ++line) {
        for (const int offset : {38, 413, 449, 487}) {
            ASSERT_EQ(vdp_line, line % 262);
            // vdp_nextevent holds the clocks still to go, not a place in the field. The last
            // offset, 487, is the start of the next line.
            ASSERT_EQ(cpu68k_clocks + vdp_nextevent, vdp_line * line_length + offset) << "line " << line;
            event_freeze_clocks(vdp_nextevent);
        }
    }
    EXPECT_EQ(cpu68k_frames, 2);
}

TEST_F(Scheduler, AFrameAnnouncesEveryLineAndStopsInsideLineZeroOfTheNext) {
    std::vector<int> lines;
    machine.on_line = [&](int line) { lines.push_back(line); };
    event_doframe();

    ASSERT_EQ(lines.size(), 262U);
    EXPECT_EQ(lines.front(), -18);
    EXPECT_EQ(lines.back(), 243);
    EXPECT_EQ(std::tuple(cpu68k_frames, vdp_line, vdp_event, vdp_nextevent, cpu68k_clocks),
              std::tuple(1, 0, line_event_vint, 38, 0));
}

TEST_F(Scheduler, TheBlankFlagsChangeAtTheirEvents) {
    struct Moment {
        int line;
        int clock;
        u8 vblank;
        u8 hblank;
    };
    event_doframe();
    for (const Moment& moment : std::initializer_list<Moment>{{17, 486, 1, 0},
                                                              {18, 0, 0, 0},
                                                              {18, 413, 0, 0},
                                                              {19, 412, 0, 0},
                                                              {19, 413, 0, 1},
                                                              {20, 0, 0, 0},
                                                              {242, 486, 0, 1},
                                                              {243, 37, 0, 0},
                                                              {243, 38, 1, 0},
                                                              {243, 413, 1, 0}}) {
        pass_to(moment.line, moment.clock);
        EXPECT_EQ(std::pair(vdp_vblank, vdp_hblank), std::pair(moment.vblank, moment.hblank))
            << "line " << moment.line << ", clock " << moment.clock;
    }
}

TEST_F(Scheduler, ThePicturesEndInterruptsTheZ80AndShowsInTheStatus) {
    const u8& interrupts = cpuz80_ram[0x1000];
    std::ranges::copy(Bytes{0x21, 0x00, 0x10, 0xED, 0x56, 0xFB, 0x76}, &cpuz80_ram[0]); // ld hl,0x1000; im 1; ei; halt
    // In mode 1 an interrupt calls 0x38. The handler halts there with interrupts enabled instead
    // of returning, so a second interrupt would be counted as well.
    std::ranges::copy(Bytes{0x34, 0xFB, 0x76}, &cpuz80_ram[0x38]);                      // inc (hl); ei; halt
    cpuz80_unresetcpu();
    cpuz80_start();
    for (int line = 0; line < 262; ++line) {
        pass_to(line, 38);
        ASSERT_EQ(interrupts, line > 243 ? 1 : 0) << "line " << line;
        ASSERT_EQ(bit(vdp_status(), 7), line == 243) << "line " << line;
    }
}

TEST_F(Scheduler, AnExpiringCounterDropsTheOverrunAndInterruptsOnlyBeforeVisibleLines) {
    vdp_reg[0] = hint_enabled;
    std::vector<int> interrupted;
    for (int line = 0; line < 262; ++line) {
        pass_to(line, 430);
        // The stall asked for clock 430, but the clock stands at the event's 413: the 17 clocks
        // beyond it are dropped, on lines outside the picture too.
        ASSERT_EQ(cpu68k_clocks, line * line_length + 413);
        // Clears the request as it reads it, so that each line shows only its own.
        if (std::exchange(regs.pending, 0) == 4) {
            interrupted.push_back(line);
        }
    }
    ASSERT_EQ(interrupted.size(), 224U);
    EXPECT_EQ(interrupted.front(), 18);
    EXPECT_EQ(interrupted.back(), 241);
}

TEST_F(Scheduler, StallsAndFillsGoAtTheRateOfTheirLine) {
    struct Case {
        u8 mode;
        u8 forty_cells;
        int bytes_per_line;
    };
    int line = 20;
    for (const Case& test :
         std::initializer_list<Case>{{display_enabled, 0, 16}, {display_enabled, 1, 18}, {0, 0, 167}, {0, 1, 205}}) {
        vdp_reg[1] = test.mode;
        vdp_reg[12] = test.forty_cells;
        pass_to(line += 10);
        vdp_dmabusy = 1;
        // One byte more than three lines can move, which keeps the VDP busy into a fourth line.
        vdp_dmabytes = 3 * test.bytes_per_line + 1;

        event_freeze(3 * test.bytes_per_line + 8);
        // The 8 bytes over take their share of a line, rounded down: 8 * 487 / 16 = 243 clocks at
        // the slowest rate, 19 at 205 bytes.
        EXPECT_EQ(cpu68k_clocks, (line + 3) * line_length + 8 * line_length / test.bytes_per_line);
        EXPECT_TRUE(vdp_dmabusy);
        pass_to(line + 4);
        EXPECT_FALSE(vdp_dmabusy);
        EXPECT_EQ(vdp_dmabytes, 0);
    }
}

TEST_F(Scheduler, AStallKeepsTheWidthThatItBeganWith) {
    vdp_reg[1] = 0;
    vdp_reg[12] = 0;
    pass_to(30);
    machine.on_line = [](int /*line*/) { vdp_reg[12] = 1; }; // as the Z80 could, through its window

    event_freeze(3 * 167 + 8);
    // At 167 bytes a line the 8 bytes left over take 23 clocks. Had the stall followed the new
    // width, it would have ended sooner.
    EXPECT_EQ(cpu68k_clocks, 33 * line_length + 8 * line_length / 167);
}

TEST_F(Scheduler, AnInterruptInsideAStallWaitsForTheNextSlice) {
    vdp_reg[1] = vint_enabled;
    regs.sr = sr_supervisor;
    const u32 pc = regs.pc;
    pass_to(242);
    event_freeze(1000);

    EXPECT_EQ(regs.pending, 6);
    EXPECT_EQ(regs.pc, pc);
    EXPECT_FALSE(cpu68k_frozen);
}

TEST_F(Scheduler, AResetAfterAStallAcrossTheFieldsEndStartsAWholeField) {
    pass_to(260);
    event_freeze(167 * 50);
    ASSERT_EQ(vdp_line, 48);

    vel_reset();
    int lines = 0;
    machine.on_line = [&](int) { ++lines; };
    event_doframe();
    EXPECT_EQ(lines, 262);
}

TEST_F(Scheduler, AFieldEndsWhenASwitchToNtscLeavesTheBeamBeyondItsLastLine) {
    vdp_pal = 1;
    vel_reset();
    pass_to(300);
    vdp_pal = 0;
    vdp_setupvideo();
    machine.on_line = [](int) {
        // A field that missed its end could go on without limit; the exception turns that into a
        // failed test.
        if (vdp_line > 300) {
            throw std::logic_error("the field goes on");
        }
    };

    event_doframe();
    EXPECT_EQ(vdp_line, 0);
    EXPECT_EQ(std::ssize(machine.left), sound_sampsperfield);
}

TEST_F(Scheduler, ASoftResetRestartsThe68000Alone) {
    event_doframe();
    // Marks both memories: the soft reset must clear the first and spare the second, which only
    // the full reset clears.
    cpu68k_ram[0] = vdp_vram[0] = 1;
    vel_softreset();
    EXPECT_EQ(std::tuple(cpu68k_frames, cpu68k_ram[0], vdp_vram[0]), std::tuple(0, 0, 1));
    vel_reset();
    EXPECT_EQ(vdp_vram[0], 0);
}

} // namespace
