// What single instructions do to the registers and the bus.
#include "cpu68k/fixture.h"
#include "support/cpu68k_case.h"

#include <sstream>
#include <unistd.h>

namespace {

class Instructions : public Cpu68k {
protected:
    // Runs the vector through both handlers. The `a` handler does not compute flags, so they are
    // ignored there, but registers and memory must still be right. An empty result means that both
    // passed.
    static std::string check_both_handlers(const VectorCase& vector) {
        const auto run_a = [] { run_instruction(slot_a); };
        const auto run_b = [] { run_instruction(slot_b); };
        const std::string wrong_a = check_cpu68k_case(vector, run_a, FlagCheck::ignored);
        return check_cpu68k_case(vector, run_b) + (wrong_a.empty() ? "" : "In the `a` handler:\n" + wrong_a);
    }

    // `change` is written like a vector. The instruction lies at 0x100, and the PC ends behind it unless the
    // case says otherwise.
    struct Case {
        const char* name;
        Code code;
        std::string change;
    };

    static void check(const std::vector<Case>& cases) {
        for (const Case& one : cases) {
            // Numbers are hexadecimal. What stands before the arrow is set up, what stands behind
            // it is the change to expect, and nothing behind it means that all stays as it was.
            VectorCase vector = parse_vector_case("pc=100 " + one.change);
            u32 address = 0x100;
            for (const u16 word : one.code) {
                // The code goes into both states, as it is in memory before and must be unchanged
                // after.
                vector.before.memory[address] = vector.after.memory[address] = word;
                address += 2;
            }
            // A two-word instruction is expected to end at 104 unless the case names a PC. The
            // number is written in hexadecimal without a prefix, as in the vectors.
            if (one.change.find("pc=") == std::string::npos) {
                vector.after.fields["pc"] = (std::ostringstream() << std::hex << address).str();
            }
            EXPECT_EQ(check_both_handlers(vector), "") << one.name;
        }
    }
};

TEST_F(Instructions, MatchTheVectors) {
    run_vectors("68000", check_both_handlers);
}

TEST_F(Instructions, MoveDataThroughEveryAddressingMode) {
    // A byte moved through A7 steps it by 2, so that the stack stays even, but steps A0 by 1.
    // `move.l a0,-(a0)` stores A0 as it was before the step. A word index is sign-extended: with
    // 1ffff in D1 the address is 2003 - 1 - 2 = 2000. PC-relative addresses count from the
    // extension word at 102, so -4 leads to fe. In the movem the final step wins over the value
    // loaded into A0, and `unlk a7` keeps the value it loads.
    check({
        {"move.b a1,d0", {0x1009}, "a1=1280 d0=11223344 sr=13 -> d0=11223380 sr=18"},
        {"move.b (a7)+,-(a0)", {0x111F}, "usp=2000 a0=3001 2000:7f00 -> usp=2002 a0=3000 3000:7f00"},
        {"move.l a0,-(a0)", {0x2108}, "a0=12ff0004 -> a0=12ff0000 ff0000:12ff ff0002:4"},
        {"move.w (a0)+,(a0)+", {0x30D8}, "a0=2000 2000:5 -> a0=2004 2002:5"},
        {"move.w -2(a0,d1.w),d0", {0x3030, 0x10FE}, "a0=2003 d1=1ffff 2000:7 -> d0=7"},
        {"move.w 2(pc,a1.l),$8000.w", {0x31FB, 0x9802, 0x8000}, "a1=10000 10104:7 -> ff8000:7"},
        {"movea.w -4(pc),a0", {0x307A, 0xFFFC}, "fe:8000 -> a0=ffff8000"},
        {"move.b #$34,-1(a0)", {0x117C, 0x1234, 0xFFFF}, "a0=2002 -> 2000:34"},
        {"moveq #-1,d3", {0x76FF}, "-> d3=ffffffff sr=8"},
        {"movem.w (a0)+,d0/a0/a1", {0x4C98, 0x0301}, "a0=2000 2000:8001 2002:1 2004:2 -> d0=ffff8001 a0=2006 a1=2"},
        {"movep.w 1(a0),d1", {0x0308, 0x0001}, "d1=12345678 a0=2000 2000:aa 2002:bb -> d1=1234aabb"},
        {"exg d2,a3", {0xC58B}, "d2=1 a3=2 -> d2=2 a3=1"},
        {"lea $12345678,a1", {0x43F9, 0x1234, 0x5678}, "-> a1=12345678"},
        {"pea (a7)", {0x4857}, "usp=2004 -> usp=2000 2002:2004"},
        {"link a2,#-8", {0x4E52, 0xFFF8}, "a2=7 usp=2004 -> a2=2000 usp=1ff8 2002:7"},
        {"unlk a2", {0x4E5A}, "a2=2000 2002:7 -> a2=7 usp=2004"},
        {"unlk a7", {0x4E5F}, "usp=2000 2002:7 -> usp=7"},
    });
}

TEST_F(Instructions, CalculateAtTheEdgesOfTheirRanges) {
    // addx, subx, negx and the decimal operations can clear Z but not set it: ff + 0 + X gives 0
    // and leaves Z as it came. Divisions put the remainder into the upper word, so 10001 / 2 gives
    // 8000 with remainder 1, or 18000. One that overflows leaves D0 alone. The lowest long divided
    // by -1 is a case of its own because the same division of 32-bit integers is undefined in C++.
    check({
        {"add.b d1,d0", {0xD001}, "d0=123456ff d1=1 -> d0=12345600 sr=15"},
        {"addq.w #8,d0", {0x5040}, "d0=7ff8 -> d0=8000 sr=a"},
        {"sub.l d1,d0", {0x9081}, "d1=80000000 -> d0=80000000 sr=1b"},
        {"addx.b keeps Z", {0xD101}, "d0=ff sr=14 -> d0=0 sr=15"},
        {"subx.b does not set Z", {0x9101}, "d0=80 d1=7f sr=10 -> d0=0 sr=2"},
        {"suba.w #$8000,a0", {0x90FC, 0x8000}, "a0=8000 -> a0=10000"},
        {"cmpi.b #$80,d0", {0x0C00, 0x0080}, "d0=7f -> sr=b"},
        {"cmpa.w d0,a0", {0xB0C0}, "d0=18000 a0=ffff8000 -> sr=4"},
        {"neg.b d0", {0x4400}, "d0=80 -> sr=1b"},
        {"negx.w d0", {0x4040}, "sr=14 -> d0=ffff sr=19"},
        {"eori.w #-1,d2", {0x0A42, 0xFFFF}, "d2=abcd1234 sr=3 -> d2=abcdedcb sr=8"},
        {"ext.w d2", {0x4882}, "d2=12345680 -> d2=1234ff80 sr=8"},
        {"swap d2", {0x4842}, "d2=12348000 -> d2=80001234 sr=8"},
        {"mulu d1,d0", {0xC0C1}, "d0=1234ffff d1=ffff -> d0=fffe0001 sr=8"},
        {"muls #-2,d3", {0xC7FC, 0xFFFE}, "d3=3 -> d3=fffffffa sr=8"},
        {"divu d1,d0", {0x80C1}, "d0=10001 d1=2 -> d0=18000 sr=8"},
        {"divu overflows", {0x80C1}, "d0=20000 d1=1 sr=5 -> sr=e"},
        {"divs d1,d0", {0x81C1}, "d0=ffffffff d1=5 -> d0=ffff0000 sr=4"},
        {"divs to -32768", {0x81C1}, "d0=ffff0000 d1=2 -> d0=8000 sr=8"},
        {"divs of the lowest long by -1", {0x81C1}, "d0=80000000 d1=ffff -> sr=a"},
        {"abcd d1,d0", {0xC101}, "d0=99 d1=99 sr=14 -> sr=1b"},
        {"abcd of a digit above 9", {0xC101}, "d0=a0 -> d0=0 sr=11"},
        {"sbcd d1,d0", {0x8101}, "d0=10 d1=40 -> d0=70 sr=13"},
        {"sbcd of a digit above 9", {0x8101}, "d0=10 d1=b -> d0=9f sr=19"},
        {"nbcd d0", {0x4800}, "d0=45 sr=10 -> d0=54 sr=13"},
    });
}

TEST_F(Instructions, ShiftAndPickBitsByAnyCount) {
    // Counts in a register are taken modulo 64, so 64 shifts nothing, clears C and keeps X. Counts
    // of 32 and more need care because C++ does not define such a shift of a 32-bit value: lsr.l
    // by 32 still moves the top bit into C, while 33 leaves C clear. Rotating through X turns a
    // ring of 33 bits, so roxl.l by 32 equals one step to the right. Bit numbers wrap at 32 in a
    // register and at 8 in memory: 25 is 37 and picks bit 5.
    check({
        {"asr.b by 64, which is 0", {0xE220}, "d0=80 d1=40 sr=13 -> sr=18"},
        {"asr.l by 63", {0xE2A0}, "d0=80000000 d1=3f -> d0=ffffffff sr=19"},
        {"lsr.l by 32", {0xE2A8}, "d0=80000000 d1=20 -> d0=0 sr=15"},
        {"lsr.l by 33", {0xE2A8}, "d0=ffffffff d1=21 sr=11 -> d0=0 sr=4"},
        {"asl.b by 9", {0xE320}, "d0=80 d1=9 -> d0=0 sr=6"},
        {"asl.l #7 keeps the sign", {0xEF80}, "d0=ff000000 -> d0=80000000 sr=19"},
        {"asl.w (a0)", {0xE1D0}, "a0=2000 2000:4000 -> 2000:8000 sr=a"},
        {"rol.w by 16", {0xE378}, "d0=8001 d1=10 -> sr=9"},
        {"ror.l by 33", {0xE2B8}, "d0=80000001 d1=21 -> d0=c0000000 sr=9"},
        {"roxl.l by 32", {0xE3B0}, "d0=80000000 d1=20 sr=10 -> d0=c0000000 sr=8"},
        {"roxr.w by 17", {0xE270}, "d0=1 d1=11 sr=10 -> sr=11"},
        {"bset d1,d2", {0x03C2}, "d1=25 -> d2=20 sr=4"},
        {"bchg #9,(a0)", {0x0850, 0x0009}, "a0=2000 2000:200 sr=4 -> 2000:0 sr=0"},
        {"btst d0,#$81", {0x013C, 0x0081}, "d0=1 -> sr=4"},
        {"tas (a0)", {0x4AD0}, "a0=2000 -> 2000:8000 sr=4"},
    });
}

TEST_F(Instructions, BranchAndChangeMode) {
    // Displacements count from 102, so fff0 leads to f2. dbra counts in the low word alone: 50000
    // becomes 5ffff and the loop ends. `jsr (a7)` takes its target before the push moves A7. rtr
    // replaces just the condition codes, so abff yields 1f. When rte or a move to SR leaves
    // supervisor mode, the supervisor stack pointer is stepped first and the user's one then takes
    // over as A7.
    check({
        {"bne.s by -1", {0x66FF}, "-> pc=101"},
        {"bgt.w", {0x6E00, 0xFFF0}, "sr=a -> pc=f2"},
        {"bls.w not taken", {0x6300, 0x0010}, "sr=1a ->"},
        {"bsr.w", {0x6100, 0x0010}, "usp=2004 -> usp=2000 2002:104 pc=112"},
        {"dbra loops", {0x51C8, 0xFFFE}, "d0=50001 -> d0=50000 pc=100"},
        {"dbra runs out", {0x51C8, 0xFFFE}, "d0=50000 -> d0=5ffff"},
        {"dbeq ends on its condition", {0x57C8, 0xFFFE}, "d0=3 sr=4 ->"},
        {"slt d0", {0x5DC0}, "d0=1200 sr=2 -> d0=12ff"},
        {"jsr (a7)", {0x4E97}, "usp=2004 -> usp=2000 2002:102 pc=2004"},
        {"jmp $8000.w", {0x4EF8, 0x8000}, "-> pc=ffff8000"},
        {"rtr", {0x4E77}, "usp=2000 2000:abff 2004:500 -> usp=2006 sr=1f pc=500"},
        {"rte to user mode", {0x4E73}, "sr=2700 usp=4 ssp=2000 2000:15 2004:500 -> ssp=2006 sr=15 pc=500"},
        {"ori #-1,sr", {0x007C, 0xFFFF}, "sr=2000 -> sr=a71f"},
        {"andi #0,ccr", {0x023C, 0x0000}, "sr=271f -> sr=2700"},
        {"move (a7)+,sr", {0x46DF}, "sr=2700 usp=4 ssp=2000 2000:700 -> ssp=2002 sr=700"},
        {"move a3,usp", {0x4E63}, "sr=2000 a3=7 -> usp=7"},
    });
}

TEST_F(Instructions, RaiseTheirExceptions) {
    // The frame is six bytes, SR and then the PC, and the entry at 16 is the low word of the
    // vector at 14. A division by zero, chk and the traps save the address of the next
    // instruction, whereas line A, line F and stop save their own, 100. Entering an exception
    // clears the trace bit, so a300 becomes 2300, but the frame holds the old value. With A7 at 0
    // the frame wraps to the top of the bus.
    check({
        {"divu #0,d0", {0x80FC, 0}, "d0=5 sr=1f ssp=2006 16:500 -> sr=201f ssp=2000 2000:1f 2004:104 pc=500"},
        {"chk below 0", {0x4181}, "d0=ffff d1=64 ssp=2006 1a:500 -> sr=2008 ssp=2000 2000:8 2004:102 pc=500"},
        {"chk at the bound", {0x4181}, "d0=64 d1=64 sr=f ->"},
        {"trapv", {0x4E76}, "sr=2 ssp=2006 1e:500 -> sr=2002 ssp=2000 2000:2 2004:102 pc=500"},
        {"trap #15 with A7 at 0", {0x4E4F}, "sr=a300 be:500 -> sr=2300 ssp=fffffffa fffffa:a300 fffffe:102 pc=500"},
        {"line A", {0xA000}, "ssp=2006 2a:500 -> sr=2000 ssp=2000 2004:100 pc=500"},
        {"line F", {0xFFFF}, "ssp=2006 2e:500 -> sr=2000 ssp=2000 2004:100 pc=500"},
        {"stop into user mode", {0x4E72, 0x0700}, "sr=2000 ssp=2006 22:500 -> ssp=2000 2000:2000 2004:100 pc=500"},
    });

    // The saved PC is that of the instruction itself, and no other register is listed, so `move
    // (a0)+,sr` must be refused before it steps A0.
    const std::string violation = "ssp=2006 22:500 -> sr=2000 ssp=2000 2004:100 pc=500";
    check({
        {"eori to sr", {0x0A7C, 0x2000}, violation},
        {"move (a0)+,sr", {0x46D8}, violation},
        {"move a0,usp", {0x4E60}, violation},
        {"move usp,a0", {0x4E68}, violation},
        {"reset", {0x4E70}, violation},
        {"stop", {0x4E72, 0x2000}, violation},
        {"rte", {0x4E73}, violation},
    });
}

// Ports see every access, so their order and width matter. Stores to the work RAM bypass the tables.
TEST_F(Instructions, ReachTheBusInTheirOrder) {
    struct BusCase {
        const char* name;
        Code code;
        u32 a0;
        const char* trace;
    };
    // A long stored through -(a0) goes out as two words, the low one first. Across the start of
    // the RAM at e00000 the low word falls inside and leaves no trace, so just the high word is
    // seen. Reads of the RAM do show, as in the tst. clr reads before it writes. The movep writes
    // to fffffc, fffffe, 0 and 2, of which the first two are RAM.
    const std::vector<BusCase> cases{
        {"move.l d0,(a0)", {0x2080}, 0x12002001, "w.l 2001=11223344"},
        {"move.l d0,-(a0)", {0x2100}, 0x2004, "w.w 2002=3344, w.w 2000=1122"},
        {"move.l d0,-(a0) across the RAM's start", {0x2100}, 0xE00002, "w.w dffffe=1122"},
        {"clr.l -(a0)", {0x42A0}, 0x2004, "r.l 2000, w.w 2002=0, w.w 2000=0"},
        {"addx.w -(a0),-(a0)", {0xD148}, 0x2004, "r.w 2002, r.w 2000, w.w 2000=0"},
        {"cmpm.b (a0)+,(a0)+", {0xB108}, 0x2000, "r.b 2000, r.b 2001"},
        {"tst.w (a0)", {0x4A50}, 0xFF0000, "r.w ff0000"},
        {"bclr d0,(a0)", {0x0190}, 0x2000, "r.b 2000, w.b 2000=0"},
        {"st (a0)", {0x50D0}, 0x2000, "w.b 2000=ff"},
        {"move sr,(a0)", {0x40D0}, 0x2000, "w.w 2000=2700"},
        {"move (a0),ccr", {0x44D0}, 0x2000, "r.w 2000"},
        {"movem.l d0/a0,-(a0)", {0x48E0, 0x8080}, 0x2008, "w.l 2004=2008, w.l 2000=11223344"},
        {"movem.w (a0),d0/d1", {0x4C90, 0x0003}, 0x2000, "r.w 2000, r.w 2002"},
        {"movep.l d0,(a0) across the top", {0x01C8, 0}, 0xFFFFFC, "w.b 0=33, w.b 2=44"},
        {"trap #0", {0x4E40}, 0, "w.l 7ffc=1002, w.w 7ffa=2700, r.l 80"},
    };
    for (const BusCase& one : cases) {
        for (const std::size_t slot : {slot_a, slot_b}) {
            // Drops the memory and log of the run before, so the code has to be written again for
            // each handler. The registers are set anew too, since the run may have changed them.
            flat_bus::clear();
            flat_bus::poke(start, one.code);
            regs.pc = start;
            // Supervisor mode, so A7 is the supervisor stack pointer and the trap pushes onto
            // `stack`.
            regs.sr = 0x2700;
            regs.regs[0] = 0x11223344;
            regs.regs[reg_a0] = one.a0;
            regs.regs[reg_a7] = stack;
            run_instruction(slot);
            EXPECT_EQ(flat_bus::trace(), one.trace) << one.name;
        }
    }
}

TEST_F(Instructions, StoreBeyondTheRamsEndIntoItsSpareBytes) {
    flat_bus::poke(start, 0x2080); // move.l d0,(a0)
    regs.regs[0] = 0x11223344;
    // The RAM repeats every 64 KB, so this is its last byte. The other three bytes go into the
    // spare ones behind it: 11 at offset ffff, then 22, 33 and 44. The first long of the RAM stays
    // 0, which shows that the store does not wrap.
    regs.regs[reg_a0] = 0xE1FFFF;
    run_instruction();
    EXPECT_EQ(flat_bus::peek(0xFFFFFF), 0x1122);
    EXPECT_EQ(cpu68k_ram[cpu68k_ram_size + 2], 0x44);
    EXPECT_EQ(peek_long(0xFF0000), 0);
}

TEST_F(Instructions, IllegalAndResetEndTheProgram) {
    const auto run = [](u16 opcode) {
        dup2(STDERR_FILENO, STDOUT_FILENO); // only the error stream can be matched
        flat_bus::poke(0xABC, opcode);
        regs.pc = 0xABC;
        run_instruction();
    };
    // Each of these runs in a child process, so neither the exit nor the redirected output affects
    // the other tests.
    EXPECT_EXIT(run(0x4AFC), testing::ExitedWithCode(1), "Illegal instruction @ abc\n");
    EXPECT_EXIT(run(0x4E70), testing::ExitedWithCode(1), "RESET @ abc\n");
}

} // namespace
