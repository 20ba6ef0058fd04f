// Decoding blocks, and keeping them.
#include "common/bus68k.h"
#include "cpu68k/fixture.h"
#include "support/fatal_report.h"

namespace {

class Blocks : public Cpu68k {
protected:
    // Puts the code at `start` and decodes from there without running it or entering it in the
    // cache. Words behind the code keep their earlier contents, so the code should end its own
    // block.
    static std::unique_ptr<cpu68k_ipclist> decode(const Code& code) {
        flat_bus::poke(start, code);
        return cpu68k_makeipclist(start);
    }
};

TEST_F(Blocks, HoldTheirInstructionsPredecoded) {
    flat_bus::poke(start, Code{0x21BA, 0xFFF0, 0xA8FE, // move.l -16(pc),-2(a0,a2.l)
                               0x51C8, 0xFFF8});       // dbra d0,start
    // The top byte is no part of a 24-bit address and is dropped. The source is counted from the
    // extension word at 0x1002, so it is 0x0FF2. The destination depends on registers, so its
    // entry keeps the index byte 0xA8 on top of the displacement -2 in 24 bits. A third entry
    // without a handler ends the list.
    const auto block = cpu68k_makeipclist(0xAB000000 + start);
    EXPECT_EQ(block->pc, start);
    EXPECT_EQ(block->clocks, 22 + 10);
    ASSERT_EQ(block->entries.size(), 3);
    EXPECT_EQ(block->entries[0].length, 3);
    EXPECT_EQ(block->entries[0].src, start + 2 - 16);
    EXPECT_EQ(block->entries[0].dst, 0xA8FFFFFE);
    EXPECT_EQ(block->entries[1].src, start);
    EXPECT_EQ(block->entries[2].handler, nullptr);
}

TEST_F(Blocks, ComputeOnlyTheFlagsThatMayBeRead) {
    struct Case {
        const char* name;
        Code code;
        u8 needed_of_first;
    };
    constexpr u16 add = 0xD081;
    constexpr u16 move = 0x3401;
    const std::vector<Case> cases{
        {"all are needed after the block", {add, rts}, flags_all},
        {"a move overwrites a move's", {move, move, 0x6702}, 0},
        {"a move passes X on", {add, move, rts}, flag_x},
        {"negx reads X and Z", {add, 0x4082, rts}, flag_x | flag_z},
        {"a shift by a register may leave X", {add, 0xE2A8, rts}, flag_x},
        {"a shift by a constant does not", {add, 0xE288, rts}, 0},
        {"rte replaces them all", {0xB240, 0x4E73}, 0},
    };
    for (const Case& one : cases) {
        // Copied, because the block that `decode` returns is gone at the end of this statement.
        const cpu68k_ipcrec first = decode(one.code)->entries[0];
        EXPECT_EQ(first.set, one.needed_of_first) << one.name;
        // With no flag needed the `a` handler does; a single needed flag calls for the `b`
        // handler.
        EXPECT_EQ(first.handler, cpu68k_functable[first.opcode][first.set != 0 ? slot_b : slot_a]) << one.name;
    }
}

TEST_F(Blocks, AreIdleLoopsOnlyIfTheyTestAndBranchBack) {
    // The branch lies at 0x1002 and counts from 0x1004, so 0xFC, or -4, leads back to the start,
    // while 0xFA misses it by one word.
    EXPECT_TRUE(decode({0x4A50, 0x67FC})->idle_loop) << "tst.w (a0); beq";
    EXPECT_TRUE(decode({0x0C50, 1, 0x6000, 0xFFFA})->idle_loop) << "cmpi.w #1,(a0); bra.w";
    EXPECT_FALSE(decode({0x4A60, 0x67FC})->idle_loop) << "the source steps";
    EXPECT_FALSE(decode({0x0C58, 1, 0x66FA})->idle_loop) << "the destination steps";
    EXPECT_FALSE(decode({0x4A50, 0x67FA})->idle_loop) << "the branch goes elsewhere";
    EXPECT_FALSE(decode({0x4A40, 0x61FC})->idle_loop) << "bsr";
    EXPECT_FALSE(decode({0x5340, 0x66FC})->idle_loop) << "subq";
    EXPECT_FALSE(decode({0x4A50, nop, 0x67FA})->idle_loop) << "three instructions";
}

TEST_F(Blocks, ReportWhatCannotBeDecoded) {
    EXPECT_EQ(fatal_report_of([] { decode({nop, 0x4E7A}); }), "Invalid instruction @ 00001002 [4E7A]");

    Code longest(cpu68k_longest_block, nop);
    longest.back() = rts;
    EXPECT_EQ(decode(longest)->entries.size(), 10016 + 1);
    longest.insert(longest.begin(), nop);
    // The block is full after 10016 instructions, and 0x1000 + 2 * 10016 is 0x5E40, where the rts
    // now lies.
    EXPECT_EQ(fatal_report_of([&] { decode(longest); }), "Something has gone seriously wrong @ 00005E40");
}

TEST_F(Blocks, TakeTheOpcodeFromTheBusWhereTheCodePointerLeadsElsewhere) {
    mem68k_memptr.fill([](u32 /*address*/) -> const u8* {
        static constexpr std::array<u8, 16> no_instruction{0x00, 0xFF};
        return no_instruction.data();
    });
    // The pointer yields the word 0x00FF, so finding the handler of nop proves that the opcode
    // came from the bus.
    const auto block = decode({nop, rts});
    EXPECT_EQ(block->entries[0].handler, cpu68k_functable[nop][slot_a]);
}

TEST_F(Blocks, StayInsideTheRamAndWrapAtTheTopOfTheBus) {
    flat_bus::poke(0xFFFFFE, 0x23FC); // move.l #imm,abs.l
    // The immediate value is read from these spare bytes and not from address 0. The move is five
    // words long, so the next instruction is sought at 0xFFFFFE + 10, which wraps to 8.
    std::fill_n(&cpu68k_ram[cpu68k_ram_size], cpu68k_ram_spare, 0x11);
    flat_bus::poke(8, rts);
    const auto block = cpu68k_makeipclist(0xFFFFFE);
    ASSERT_EQ(block->entries.size(), 3);
    EXPECT_EQ(block->entries[0].src, 0x11111111);
    EXPECT_EQ(block->entries[0].dst, 0);
}

TEST_F(Blocks, AreKeptUntilAReset) {
    constexpr u32 same_bucket = start + 0x8000;
    flat_bus::poke(start, rts);
    flat_bus::poke(same_bucket, branch_to_itself);
    EXPECT_EQ(cpu68k_block_at(start).clocks, 20);
    EXPECT_EQ(cpu68k_block_at(same_bucket).clocks, 10);

    flat_bus::poke(start, Code{nop, rts});
    // Still the 20 clocks of the lone rts: writing over code does not renew its block, and neither
    // does a neighbour in the same bucket push it out. After the reset it is 4 + 20.
    EXPECT_EQ(cpu68k_block_at(start).clocks, 20);
    cpu68k_reset();
    EXPECT_EQ(cpu68k_block_at(start).clocks, 24);
}

TEST_F(Blocks, AreDroppedBeforeTheyFillTheHostsMemory) {
    constexpr u32 length = 8200;
    flat_bus::poke(start, Code(length, nop));
    flat_bus::poke(start + 2 * length, rts);
    const unsigned generation = cpu68k_cache_generation;
    u32 pc = start;
    // Each start address gives a new block with nearly all the nops in it, so the cache grows
    // fast. The generation changes when it is emptied, and by then `pc` has moved on, so the last
    // block kept is the one at `pc - 2`.
    for (; cpu68k_cache_generation == generation; pc += 2) {
        ASSERT_LT(pc, start + 1000) << "the cache keeps growing";
        ASSERT_EQ(cpu68k_block_at(pc).pc, pc);
        flat_bus::log().clear();
    }
    EXPECT_EQ(ipclist_bucket(start), nullptr);
    EXPECT_NE(ipclist_bucket(pc - 2), nullptr);
}

} // namespace
