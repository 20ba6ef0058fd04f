// What the translator emits, as far as that can be seen without running it.
#include "compiler/compile.h"
#include "compiler/compile_block.h"
#include "compiler/compile_op.h"
#include "cpu68k/tab68k.h"
#include "support/flat_bus.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Words = std::vector<u32>;

template <typename Emit>
Words emitted_by(Emit emit) {
    // The words are cut down to those written, so two results can be compared by content and by
    // length. 256 words are ample for one instruction, and the overflow check would tell if they
    // were not.
    Words words(256);
    ppc::assemble_into(words);
    emit();
    EXPECT_FALSE(ppc::overflowed());
    words.resize(ppc::position());
    return words;
}

class Translator : public testing::Test {
protected:
    void SetUp() override {
        flat_bus::install();
        ASSERT_EQ(cpu68k_init(), 0);
    }

    // Translates a block of one instruction, whose extension words are 0.
    Words translate(u16 opcode, u8 live_flags = flags_all) {
        flat_bus::poke(0, opcode);
        cpu68k_ipcrec& ipc = block_.entries[0];
        cpu68k_decode(0, opcode, &ipc);
        // Flags taken out here count as not needed by later code, so the translator may leave out
        // the work for them.
        ipc.set &= live_flags;
        ipc.handler = cpu68k_functable[opcode][slot_b];
        return emitted_by([this] { compile_make_block(block_); });
    }

    // What the last block would be if it only called its handler.
    Words fallback() const {
        return emitted_by([this] {
            // The entry's address becomes part of the code. The comparison with translate works
            // because both use the same block_, whose entries do not move.
            ppc::li32(ppc::r3, host_address(block_.entries.data()));
            emit_call(block_.entries[0].handler);
            compile_epilogue(block_);
        });
    }

private:
    // Decoding fills the first entry only. The second keeps its null handler and marks the end.
    cpu68k_ipclist block_{.entries = std::vector<cpu68k_ipcrec>(2)};
};

// A rejected instruction would still run correctly, so nothing else would notice.
TEST_F(Translator, TranslatesEveryFormOf47Mnemonics) {
    std::set<Mnemonic> translated;
    testing::internal::CaptureStdout();
    for (const cpu68k_iibrec& form : iibs) {
        // Some forms do not allow 0 in their source field, as that would be another instruction or
        // none. They get 1 there.
        const Words code = translate(form.match_bits | (form.no_zero ? 1 << form.src_pos : 0));
        if (translation_of(form.mnemonic) != nullptr) {
            EXPECT_NE(code, fallback()) << "form " << form.form;
            translated.insert(form.mnemonic);
        }
    }
    // A rejected form would complain on standard output, so silence covers the forms that the
    // comparison does not.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(translated.size(), 47);
}

TEST_F(Translator, ComputesOnlyTheFlagsThatAreLive) {
    constexpr u16 add_b_d1_d2 = 0xD401;
    // The cost with no flag live is the base, and the lines below count the words that each flag
    // adds to it. A change in how a flag is worked out changes these numbers.
    const std::size_t plain = translate(add_b_d1_d2, 0).size();
    EXPECT_EQ(translate(add_b_d1_d2, flag_n).size(), plain + 1);
    EXPECT_EQ(translate(add_b_d1_d2, flag_x).size(), plain + 2); // and C with it
    EXPECT_EQ(translate(add_b_d1_d2, flag_z).size(), plain + 3);
    EXPECT_EQ(translate(add_b_d1_d2, flag_v).size(), plain + 4);
}

TEST_F(Translator, LeavesAFormThatMakesNoSenseToItsHandler) {
    struct Case {
        u16 opcode;
        void (*spoil)(cpu68k_iibrec& form);
        const char* complaint;
    };
    const std::vector<Case> cases = {
        {0xD401, [](auto& add) { add.size = OperandSize::none; }, "i_ADD: Invalid size 0\n"},
        {0xD0C1, [](auto& adda) { adda.size = OperandSize::byte; }, "i_ADDA: Invalid size 1\n"},
        {0x3401, [](auto& move) { move.src_kind = ot_none; }, "EA: Invalid datatype 20\n"},
        {0x3401, [](auto& move) { move.dst_kind = ot_immw; }, "EASTORE: Invalid datatype 12\n"},
        {0x6702, [](auto& beq) { beq.condition = Condition{16}; }, "CC: Error\n"},
    };
    for (const Case& test : cases) {
        cpu68k_iibrec form = *cpu68k_iibtable[test.opcode];
        test.spoil(form);
        // The table holds pointers, so the entry can point to the spoilt copy for a while and the
        // shared form stays untouched.
        const cpu68k_iibrec* sound_form = std::exchange(cpu68k_iibtable[test.opcode], &form);
        testing::internal::CaptureStdout();
        const Words code = translate(test.opcode);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), test.complaint);
        EXPECT_EQ(code, fallback()) << test.complaint;
        // Has to be put back before `form` goes out of scope, or the table would point to a dead
        // object.
        cpu68k_iibtable[test.opcode] = sound_form;
    }
}

TEST_F(Translator, RejectsAnInstructionThatNeedsASeventhWorkRegister) {
    begin_instruction();
    // Registers are handed out from r12 down to r7, six in all, and none is given back before the
    // next instruction begins.
    for (u32 number = 12; number >= 7; --number) {
        EXPECT_EQ(work_register(), ppc::Reg{number});
    }
    EXPECT_FALSE(instruction_rejected());
    testing::internal::CaptureStdout();
    work_register();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: out of workregs? (6)\n");
    EXPECT_TRUE(instruction_rejected());
}

// Translated code holds the addresses of its block's entries.
TEST_F(Translator, StartsAfreshWhenTheBlockCacheHasBeenEmptied) {
    constexpr u16 rts = 0x4E75;
    // Two one-word blocks, at 0 and at 2, so that the second has to be placed after the first.
    flat_bus::poke(0, std::array{rts, rts});
    const compile_codebuf* buffer = compile_init(4096);
    EXPECT_EQ(compile_make(cpu68k_block_at(0)), buffer->buf_free);
    EXPECT_GT(compile_make(cpu68k_block_at(2)), buffer->buf_free);
    // Emptying the cache frees the entries that the translated code points to. The next
    // translation therefore starts again at the beginning of the buffer, although the block at 2
    // had been translated before.
    cpu68k_empty_cache();
    EXPECT_EQ(compile_make(cpu68k_block_at(2)), buffer->buf_free);
    compile_exit();
}

} // namespace
