// Slices, resets and interrupts.
#include "common/bus68k.h"
#include "cpu68k/fixture.h"
#include "support/fatal_report.h"

namespace {

constexpr u32 ram_code = 0xFF1000;
constexpr u16 count_in_d0 = 0x5240; // addq.w #1,d0: 4 clocks

class Slices : public Cpu68k {
protected:
    // Since regs.pc is set as well, the next slice starts on the words just written. A test that
    // places code again needs no other jump.
    static void place(u32 address, const Code& code) {
        flat_bus::poke(address, code);
        regs.pc = address;
    }
};

// A slice ends only between blocks, and the result is how far it ran past the request. The loop
// costs 14 clocks a pass: 1 takes one pass (14 - 1 = 13), 28 takes exactly two, 29 takes three (42
// - 29 = 13). A call does not subtract the overrun of the one before it, so that is left to the
// caller.
TEST_F(Slices, RunWholeBlocksAndReturnTheOverrun) {
    place(start, {count_in_d0, 0x60FC});
    EXPECT_EQ(reg68k_external_execute(1), 13);
    EXPECT_EQ(reg68k_external_execute(28), 0);
    EXPECT_EQ(reg68k_external_execute(29), 13);
    EXPECT_EQ(regs.regs[0], 6);
    EXPECT_EQ(cpu68k_clocks, 6 * 14);
}

TEST_F(Slices, RunAnIdleLoopOnceAndChargeAllItsPasses) {
    place(start, {0x4A50, 0x67FC}); // tst.w (a0); beq: 18 clocks
    // Asking for the block before the log is cleared keeps whatever this logs out of the trace,
    // which must then show a single read for all six passes (108 - 100 = 8).
    cpu68k_block_at(start);
    flat_bus::log().clear();
    EXPECT_EQ(reg68k_external_execute(100), 8);
    EXPECT_EQ(flat_bus::trace(), "r.w 0");
    EXPECT_EQ(reg68k_external_execute(36), 0);

    regs.regs[reg_a0] = start; // the branch now falls through
    // The word at start is not zero, so the loop is left at once, yet the slice is still charged
    // in whole passes: three times 18 is 54, and 54 - 37 = 17.
    EXPECT_EQ(reg68k_external_execute(37), 17);
    EXPECT_EQ(regs.pc, start + 4);
    EXPECT_EQ(cpu68k_clocks, 108 + 36 + 54);
}

TEST_F(Slices, EndABlockAtAnExceptionAndChargeItInFull) {
    // The handler is the very next instruction, so the PC alone cannot tell.
    place(start, {0x82C2, count_in_d0, branch_to_itself}); // divu d2,d1
    poke_long(4 * vector_zero_divide, start + 2);
    // The zero divisor in d2 leaves the block after the divu, but the 4 and 10 clocks of the
    // instructions behind it are charged all the same.
    EXPECT_EQ(reg68k_external_execute(1), 132 + 4 + 10 - 1);
    EXPECT_EQ(regs.regs[0], 0);
    EXPECT_EQ(regs.pc, start + 2);

    regs.pc = start;
    regs.regs[2] = 1;
    reg68k_external_execute(1);
    // With a divisor of 1 no exception comes, so the same block now goes on to the addq. This
    // tells a real exit from one that merely lands on the next address.
    EXPECT_EQ(regs.regs[0], 1);
}

TEST_F(Slices, StepCodeOnlyInTheLastMirrorOfTheRam) {
    for (const u32 address : {ram_code, ram_code - 0x10000}) {
        place(address, {0x7001, 0x60FC}); // moveq #1,d0
        EXPECT_EQ(reg68k_external_execute(1), 17);
        // Changes the moveq to load 2 after it has run once. At 0xFF1000 each instruction is read
        // afresh, so d0 becomes 2; at 0xFE1000 the block made earlier still runs and gives 1.
        flat_bus::poke(address, 0x7002);
        reg68k_external_execute(1);
        EXPECT_EQ(regs.regs[0], address == ram_code ? 2 : 1);
    }
}

TEST_F(Slices, ShowPortsTheTimeOfTheBlocksStartOrOfTheSteppedInstruction) {
    // This handler serves the read through a0 and returns the clock as a port would see it. In a
    // block the clock still stands at 100; in stepped code the nop's 4 clocks have already been
    // added.
    mem68k_fetch_long[0] = [](u32 /*address*/) { return static_cast<u32>(cpu68k_clocks); };
    for (const u32 address : {start, ram_code}) {
        cpu68k_clocks = 100;
        place(address, {nop, 0x2010, branch_to_itself}); // move.l (a0),d0
        reg68k_external_execute(1);
        EXPECT_EQ(regs.regs[0], address == start ? 100 : 104);
        EXPECT_EQ(cpu68k_clocks, 122);
    }
}

// Each exception leads back to the same divu, so no branch ever closes the block. The slice must
// stop after cpu68k_longest_block instructions, each charged 132 clocks.
TEST_F(Slices, EndEvenIfSteppedCodeNeverEndsABlock) {
    place(ram_code, {0x80C1}); // divu d1,d0, which is its own exception handler
    poke_long(4 * vector_zero_divide, ram_code);
    regs.regs[reg_a7] = 0x100000;
    EXPECT_EQ(reg68k_external_execute(1), 132 * cpu68k_longest_block - 1);
}

TEST_F(Slices, ReportAnInvalidInstructionInSteppedCode) {
    place(ram_code, {nop, 0x4E7A});
    EXPECT_EQ(fatal_report_of([] { reg68k_external_execute(1); }), "Invalid instruction (iib assert) @ 00FF1002\n");
}

TEST_F(Slices, StartFromTheVectorsAfterAResetThatKeepsTheOtherRegisters) {
    // Every field starts with a value that a reset could not leave by chance. The inactive stack
    // pointer, the data registers and even the pending level must survive, while pc and a7 come
    // from the vectors.
    regs = {.pc = 1, .sp = 2, .sr = 3, .stop = 1, .regs = {5, 6}, .pending = 4};
    cpu68k_regfile expected{.pc = start, .sp = 2, .sr = 0x2700, .stop = 0, .regs = {5, 6}, .pending = 4};
    expected.regs[reg_a7] = stack;
    flat_bus::poke(0xFFFFFE, 0xFFFF);
    cpu68k_clocks = cpu68k_frames = 9;
    cpu68k_reset();
    EXPECT_EQ(regs, expected);
    EXPECT_EQ(flat_bus::peek(0xFFFFFE), 0);
    EXPECT_EQ(cpu68k_clocks, 0);
    EXPECT_EQ(cpu68k_frames, 0);
}

class Interrupts : public Slices {
protected:
    // Handlers lie two bytes apart because each is a single word that branches to itself, so pc
    // alone tells which level was taken: level 6 stays at 0x200C.
    static constexpr u32 handler(int level) { return 0x2000 + 2 * level; }

    void SetUp() override {
        Slices::SetUp();
        for (int level = 1; level <= 7; ++level) {
            poke_long(0x60 + 4 * level, handler(level));
            flat_bus::poke(handler(level), branch_to_itself);
        }
    }
};

// In 0x8315 the trace bit is set, the mode is user and the mask is 3. Entry clears trace, sets
// supervisor mode, raises the mask to 6 and keeps the flags 0x15. The two stack pointers trade
// places first, so the six-byte frame goes below 0xFF8000: the old sr at the bottom, the return
// address two bytes above.
TEST_F(Interrupts, EnterSupervisorModeAndStackAFrame) {
    regs.sr = 0x8315;
    regs.sp = 0xFF8000;
    regs.pending = 2;
    reg68k_external_autovector(6);
    EXPECT_EQ(regs.pc, handler(6));
    EXPECT_EQ(regs.sr, 0x2615);
    EXPECT_EQ(regs.regs[reg_a7], 0xFF7FFA);
    EXPECT_EQ(regs.sp, stack);
    EXPECT_EQ(flat_bus::peek(0xFF7FFA), 0x8315);
    EXPECT_EQ(peek_long(0xFF7FFC), start);
    EXPECT_EQ(regs.pending, 0) << "the held level is lost";
}

TEST_F(Interrupts, WaitForTheFirstSliceThatStartsWithALowerMask) {
    place(start, {0x46FC, 0x2300, branch_to_itself}); // move #$2300,sr
    regs.sr = 0x2600;
    reg68k_external_autovector(6);
    EXPECT_EQ(regs.pending, 6);
    // There is room for one held level only: 4 replaces 6, even though it is lower.
    reg68k_external_autovector(4);
    // The mask is compared when a slice starts. It is still 6 then, so the level stays held
    // although the first instruction lowers the mask to 3; the next slice takes it.
    reg68k_external_execute(100);
    EXPECT_EQ(regs.pc, start + 4);
    reg68k_external_execute(1);
    EXPECT_EQ(regs.pc, handler(4));
}

TEST_F(Interrupts, OfLevelSevenIgnoreTheMask) {
    reg68k_external_autovector(7);
    EXPECT_EQ(regs.pc, handler(7));
}

// The store makes the clock jump by 1000 in mid-slice and raises level 6 while the processor is
// frozen. The slice must count only its own 44 clocks and return 0, and the level must stay
// pending although the mask is already 1.
TEST_F(Interrupts, InsideAStallAreHeldAndLeaveTheSliceAlone) {
    mem68k_store_word[0] = [](u32 /*address*/, u32 /*value*/) {
        cpu68k_frozen = true;
        cpu68k_clocks += 1000;
        reg68k_external_autovector(6);
        cpu68k_frozen = false;
    };
    place(start, {0x46FC, 0x2100, 0x3080, branch_to_itself}); // move #$2100,sr; move.w d0,(a0)
    regs.sr = 0x2000;
    EXPECT_EQ(reg68k_external_execute(44), 0);
    EXPECT_EQ(cpu68k_clocks, 1044);
    EXPECT_EQ(regs.pc, start + 6);
    EXPECT_EQ(regs.sr, 0x2104);
    EXPECT_EQ(regs.pending, 6);
}

TEST_F(Interrupts, WakeAStoppedProcessorBehindTheStop) {
    place(start, {nop, 0x4E72, 0x24FF});
    EXPECT_EQ(reg68k_external_execute(101), 3);
    reg68k_external_autovector(4);
    // Level 4 does not exceed the mask of 4 that the stop loaded, so pc stays on the stop itself.
    // Only when level 6 is taken does the stacked return address move past its two words.
    EXPECT_EQ(regs.pc, start + 2);
    EXPECT_EQ(regs.sr, 0x241F);
    EXPECT_EQ(regs.stop, 1);

    reg68k_external_autovector(6);
    EXPECT_EQ(regs.stop, 0);
    EXPECT_EQ(peek_long(stack - 4), start + 6);
}

TEST_F(Interrupts, AreAwaitedAtAStopsPriceWithoutRunningIt) {
    place(ram_code, {0x4E72, 0x2300});
    reg68k_external_execute(4);
    flat_bus::log().clear();
    // Waiting is charged in steps of 4 clocks, so 101 becomes 104. The empty trace shows that the
    // stop is not even fetched again.
    EXPECT_EQ(reg68k_external_execute(101), 3);
    EXPECT_EQ(reg68k_external_execute(8), 0);
    EXPECT_EQ(cpu68k_clocks, 4 + 104 + 8);
    EXPECT_EQ(flat_bus::trace(), "");

    regs.pending = 4;
    // The result of 9 is the handler's 10-clock branch less the 1 requested; entering the handler
    // adds nothing.
    EXPECT_EQ(reg68k_external_execute(1), 9) << "the handler runs in the slice that takes a held level";
    EXPECT_EQ(regs.pc, handler(4));
}

} // namespace
