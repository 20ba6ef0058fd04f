/*
 * Tests the Z80 core by itself, one rule at a time, with the rig in place of a machine. A test
 * sets registers in cpu, loads code at the PC and calls run, which returns the T-states used and
 * leaves the new registers in cpu. Called without a budget, run does a single instruction, and a
 * repeating block copy counts as one. Memory and port writes are recorded in order, so the tests
 * can check where bytes went as well as the result.
 */
#include "z80/z80_rig.h"

#include "z80/z80flags.h"

#include <gtest/gtest.h>

namespace {

using namespace z80;
using Code = std::vector<u8>;

class Z80Core : public testing::Test, public Z80Rig {};

TEST_F(Z80Core, ResetSetsTheRegistersAndKeepsTheWiring) {
    // Taken before anything runs, so the pointers to memory and handlers are part of the
    // comparison. R is left out by copying it from the result.
    cpuz80_context expected = cpu;
    expected.ix = expected.iy = 0xFFFF;
    expected.nmiAddress = 0x66;
    expected.intAddress = 0x38;
    load({0xFB, 0xED, 0x5E, 0x3D, 0xED, 0x47, 0x08, 0x0B, 0x1B, 0x2B, 0xD9, 0x3D, 0x0B, 0x1B, 0x2B, 0x3B, 0x76});
    run(1000); // changes every register, and halts

    z80_reset();
    z80_getcontext(&cpu);
    expected.r = cpu.r;
    EXPECT_EQ(cpu, expected);
}

TEST_F(Z80Core, RunsWholeInstructionsUntilTheBudgetIsSpent) {
    EXPECT_EQ(run(0), 0U);
    EXPECT_EQ(run(-5), 0U);
    EXPECT_EQ(cpu.pc, 0);
    EXPECT_EQ(run(8), 8U);
    // A budget of 9 is not spent after two NOPs, so a third runs and the PC reaches 5.
    EXPECT_EQ(run(9), 12U);
    EXPECT_EQ(cpu.pc, 5);

    // The count adds up over several calls of z80_exec. Reading it with false keeps it, and with
    // true clears it.
    z80_exec(4);
    z80_exec(4);
    EXPECT_EQ(z80_elapsedticks(false), 8U);
    EXPECT_EQ(z80_elapsedticks(true), 8U);
    EXPECT_EQ(z80_elapsedticks(false), 0U);
}

TEST_F(Z80Core, OnlyHaltAndTheTwoIdleLoopsEndARunEarly) {
    struct Case {
        const char* name;
        Code code;
        u32 ticks;
        u16 pc;
    };
    // A jump to itself and a load of SP followed by a jump back to it end the run after one pass.
    // Loops that differ slightly must use up the budget: JR NZ at 12 T-states stops at 108, and
    // the loop with a NOP, at 24 a pass, stops in its fifth pass at 106.
    for (const Case& test : std::vector<Case>{
             {"halt", {0x00, 0x76}, 8, 0x101},
             {"halt behind a prefix", {0xDD, 0x76}, 23, 0x101},
             {"jr to itself", {0x00, 0x18, 0xFE}, 16, 0x101},
             {"ld sp and jp", {0x31, 0xF0, 0x1F, 0xC3, 0x00, 0x01}, 20, 0x100},
             {"jr to the instruction before", {0x00, 0x18, 0xFD}, 100, 0x101},
             {"jr nz to itself", {0x20, 0xFE}, 108, 0x100},
             {"ld hl and jp", {0x21, 0xF0, 0x1F, 0xC3, 0x00, 0x01}, 100, 0x100},
             {"ld sp, nop and jp", {0x31, 0xF0, 0x1F, 0x00, 0xC3, 0x00, 0x01}, 106, 0x103},
         }) {
        cpu.pc = 0x100;
        load(test.code);
        EXPECT_EQ(run(100), test.ticks) << test.name;
        EXPECT_EQ(cpu.pc, test.pc) << test.name;
    }
}

TEST_F(Z80Core, AnInterruptReleasesHaltOnlyWhileEnabled) {
    cpu.pc = 0x1234;
    // The push wraps: the high byte goes to 0 and the low byte to FFFFh.
    cpu.sp = 1;
    load({0x76});
    run();
    const cpuz80_context halted = cpu;
    EXPECT_EQ(interrupt(), z80_int_dropped);
    EXPECT_EQ(cpu, halted);

    cpu.iff1 = cpu.iff2 = 1;
    EXPECT_EQ(run(100), 4U) << "the dropped request must not be remembered";
    EXPECT_EQ(interrupt(), z80_int_accepted);
    // The PC stays on the HALT while it waits, but the address pushed is the one after it, 0x1235.
    EXPECT_EQ(memory_writes, (Writes{{0x0000, 0x12}, {0xFFFF, 0x35}}));
    EXPECT_EQ(cpu.iff1 + cpu.iff2 + cpu.halted, 0U);
    EXPECT_EQ(z80_elapsedticks(false), 0U);
}

TEST_F(Z80Core, OnlyMode2TakesItsVectorFromMemory) {
    cpu.i = 0x12;
    data = {{0x12FF, 0xCD}, {0x1300, 0xAB}};
    for (const u32 mode : {0, 1, 2}) {
        cpu.im = mode;
        cpu.pc = 0x100;
        cpu.sp = 0x8000;
        load({0xFB}); // EI acts at once
        run();
        interrupt(0xFF);
        EXPECT_EQ(cpu.pc, mode == 2 ? 0xABCD : 0x38);
        // The low byte of the return address, 0x101: the interrupt was taken straight after EI.
        EXPECT_EQ(data[0x7FFE], 0x01U);
    }
}

TEST_F(Z80Core, DataGoesToTheFirstMatchingRecordOrElseToTheMemoryBase) {
    const auto first = [](u32, const cpuz80_memregion<Z80Access::read>*) -> u8 { return 0x11; };
    const auto second = [](u32, const cpuz80_memregion<Z80Access::read>*) -> u8 { return 0x22; };
    // The two ranges overlap from 0x100 to 0x1FF, where the first must win. The empty record ends
    // the list.
    const std::array<cpuz80_memregion<Z80Access::read>, 3> reads{{{0x100, 0x1FF, first}, {0x100, 0x2FF, second}, {}}};
    const cpuz80_memregion<Z80Access::write> no_writes;
    const cpuz80_portregion<Z80Access::write> no_ports;
    cpu.memoryRead = reads.data();
    cpu.memoryWrite = &no_writes;
    cpu.ioWrite = &no_ports;
    load({
        0x2A, 0xFF, 0x01,       // ld hl,(1FFh)
        0x22, 0x00, 0x03,       // ld (300h),hl
        0xED, 0x5B, 0xFF, 0x02, // ld de,(2FFh)
        0xD3, 0x00, 0x76,       // out (0),a; halt
    });
    run(1000);
    // The low byte at 0x1FF comes from the first record and the high byte at 0x200 from the
    // second.
    EXPECT_EQ(cpu.hl, 0x2211);
    // 0x2FF is the last address of the second record. 0x300 lies outside both, so it gives the
    // 0x11 just stored in the memory base.
    EXPECT_EQ(cpu.de, 0x1122);
    EXPECT_EQ(cpu.base[0x301], 0x22);
}

TEST_F(Z80Core, BlockCopiesRunToTheirEndWhateverTheBudget) {
    data = {{0x10, 1}, {0x11, 2}, {0x12, 3}};
    cpu.af = 0x00FF;
    cpu.hl = 0x12;
    cpu.de = 0x01;
    cpu.bc = 3;
    load({0xED, 0xB8, 0xED, 0xB0}); // lddr; ldir
    // Two repeats of 21 T-states and a last pass of 16, though run asks for a single instruction.
    EXPECT_EQ(run(), 58U);
    EXPECT_EQ(memory_writes, (Writes{{0x0001, 3}, {0x0000, 2}, {0xFFFF, 1}}));
    // H, P/V and N are cleared and the other flags kept: 0xFF without 0x16 is 0xE9.
    EXPECT_EQ(cpu.af, 0x00E9);
    EXPECT_EQ(cpu.r, 6);

    memory_writes.clear();
    // 65535 * 21 + 16 T-states.
    EXPECT_EQ(run(), 1376251U) << "a count of 0 means 65536";
    EXPECT_EQ(memory_writes.at(1).first, 0xFFFFU);
    EXPECT_EQ(cpu.pc, 4);
}

TEST_F(Z80Core, BlockSearchStopsAtAMatchAtTheCountOrAtTheBudget) {
    struct Case {
        const char* name;
        u8 opcode;
        u16 count;
        int budget;
        u32 ticks;
        u16 hl, pc;
        u8 flags;
    };
    // Each case starts with carry set, which the search must keep, and ends with N set by the
    // comparison.
    constexpr u8 always = flag_n | flag_c;
    data = {{0x102, 0x40}};
    // A step that repeats takes 21 T-states and the last one 16. With a budget of 43 the two
    // repeats, 42 in all, leave room for a third step, while a budget of 42 stops there with the
    // PC back on the instruction. P/V tells whether the count has run out.
    for (const Case& test : std::vector<Case>{
             {"match", 0xB1, 9, 58, 58, 0x103, 2, always | flag_z | flag_pv},
             {"match in the last byte", 0xB1, 3, 43, 58, 0x103, 2, always | flag_z},
             {"count", 0xB9, 2, 37, 37, 0x0FE, 2, always},
             {"budget", 0xB1, 9, 42, 42, 0x102, 0, always | flag_pv},
         }) {
        cpu.pc = 0;
        cpu.af = 0x4000 | flag_c;
        cpu.hl = 0x100;
        cpu.bc = test.count;
        load({0xED, test.opcode});
        EXPECT_EQ(run(test.budget), test.ticks) << test.name;
        EXPECT_EQ(std::tuple(cpu.hl, cpu.pc, low_byte(cpu.af)), std::tuple(test.hl, test.pc, test.flags)) << test.name;
    }
}

TEST_F(Z80Core, BlockInputPausesWithTheBudgetAndGoesOnInTheNextRun) {
    port_input = 0x5A;
    cpu.af = 0x00FF;
    cpu.bc = make_word(7, 0x42);
    cpu.hl = 0x100;
    load({0xED, 0xB2, 0xED, 0xAA}); // inir; ind
    // Five steps of 21 T-states pass the budget of 100, so B falls from 7 to 2 and the PC stays on
    // the INIR for the next run.
    EXPECT_EQ(run(100), 105U);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.bc, cpu.af, cpu.r), std::tuple(0, 0x0242, flag_n, 10));
    EXPECT_EQ(run(37), 37U);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.bc, cpu.af, cpu.hl), std::tuple(2, 0x0042, flag_n | flag_z, 0x107));
    EXPECT_EQ(run(), 16U);
    // B was 0, so IND takes it to 0xFF, and the Z flag goes off again.
    EXPECT_EQ(std::tuple(cpu.pc, cpu.bc, cpu.af, cpu.hl), std::tuple(4, 0xFF42, flag_n, 0x106));
    EXPECT_EQ(memory_writes.size(), 8U);
    EXPECT_EQ(data[0x107], 0x5AU);
}

TEST_F(Z80Core, BlockOutputSendsMemoryToPortC) {
    data = {{0x100, 1}, {0x101, 2}};
    cpu.bc = make_word(3, 0x42);
    cpu.hl = 0x100;
    load({0xED, 0xA3, 0xED, 0xBB}); // outi; otdr
    EXPECT_EQ(run(16 + 37), 16U + 37);
    // The port recorded is C alone; B, the counter, does not show in it. HL goes up to 0x101 after
    // the OUTI, so the OTDR sends 2 and then 1.
    EXPECT_EQ(port_writes, (Writes{{0x42, 1}, {0x42, 2}, {0x42, 1}}));
    EXPECT_EQ(cpu.af, flag_n | flag_z);
}

TEST_F(Z80Core, HalvesOfTheIndexRegistersActAsRegistersIn9TStates) {
    struct Case {
        const char* name;
        Code code;
        u16 index, af, bc;
    };
    // The index starts at 0x7F01 and A at 0x10. INC turns 0x7F into 0x80, which overflows, and ADD
    // gives 0x10 + 0x7F = 0x8F, also an overflow. L and H as the other operand are made the index
    // register's halves or HL's as the expected values show; HL itself must stay 0x1234.
    const std::vector<Case> cases{
        {"inc ixh", {0x24}, 0x8001, 0x1000 | flag_s | flag_h | flag_pv, 0xB0C0},
        {"dec ixl", {0x2D}, 0x7F00, 0x1000 | flag_z | flag_n, 0xB0C0},
        {"ld ixh,n", {0x26, 0x99}, 0x9901, 0x1000, 0xB0C0},
        {"ld b,ixl", {0x45}, 0x7F01, 0x1000, 0x01C0},
        {"ld a,ixh", {0x7C}, 0x7F01, 0x7F00, 0xB0C0},
        {"ld ixl,c", {0x69}, 0x7FC0, 0x1000, 0xB0C0},
        {"ld ixh,l", {0x65}, 0x3401, 0x1000, 0xB0C0},
        {"ld ixl,h", {0x6C}, 0x7F12, 0x1000, 0xB0C0},
        {"add a,ixh", {0x84}, 0x7F01, 0x8F00 | flag_s | flag_pv, 0xB0C0},
        {"cp ixl", {0xBD}, 0x7F01, 0x1000 | flag_h | flag_n, 0xB0C0},
    };
    for (const u8 prefix : {0xDD, 0xFD}) {
        u16& index = prefix == 0xDD ? cpu.ix : cpu.iy;
        for (const Case& test : cases) {
            // Sets the registers anew for each case, since the one before has changed them.
            std::tie(index, cpu.af, cpu.bc, cpu.hl) = std::tuple(0x7F01, 0x1000, 0xB0C0, 0x1234);
            Code code = test.code;
            code.insert(code.begin(), prefix);
            load(code);
            EXPECT_EQ(run(), 9U) << test.name;
            EXPECT_EQ(std::tuple(index, cpu.af, cpu.bc, cpu.hl), std::tuple(test.index, test.af, test.bc, 0x1234))
                << test.name;
        }
    }
}

TEST_F(Z80Core, MeaninglessPrefixesAndUndefinedOpcodesAreFree) {
    struct Case {
        const char* name;
        Code code; // ends with INC A
        u8 refreshes;
    };
    // The refresh counts are 2 for each prefix, ED pair or indexed CB instruction, and 1 for the
    // INC A.
    for (const Case& test : std::vector<Case>{
             {"prefix", {0xDD, 0x3C}, 3},
             {"two prefixes", {0xDD, 0xFD, 0x3C}, 5},
             {"ED 00", {0xED, 0x00, 0x3C}, 3},
             {"ED 77, ED A4, ED FF", {0xED, 0x77, 0xED, 0xA4, 0xED, 0xFF, 0x3C}, 7},
             {"prefix before ED", {0xFD, 0xED, 0x98, 0x3C}, 5},
             {"indexed shift and SET into a register", {0xDD, 0xCB, 5, 0x00, 0xFD, 0xCB, 5, 0xFF, 0x3C}, 5},
         }) {
        // Copied before the run, so a change to any other register makes the comparison fail.
        cpuz80_context expected = cpu;
        expected.af = 0x0100;
        expected.pc += test.code.size();
        expected.r += test.refreshes;
        cpu.af = 0;
        load(test.code);
        // The 4 T-states are those of the INC A.
        EXPECT_EQ(run(), 4U) << test.name;
        EXPECT_EQ(cpu, expected) << test.name;
        EXPECT_TRUE(data.empty()) << test.name;
    }
}

TEST_F(Z80Core, MemoryFullOfFreeInstructionsStillUsesUpTheBudget) {
    for (const u8 filler : {0xDD, 0xED, 0xFD}) {
        // These instructions take no time of their own, so a core that charged nothing for a long
        // row of them would not come back from this run.
        load(Code(z80_code_size, filler));
        EXPECT_GE(run(10000), 10000U);
    }
}

} // namespace
