// What translated code does when it runs, held against recorded cases and against the handlers.
#include "block_runner.h"
#include "common/endian.h"
#include "compiler/compile_op.h"
#include "cpu68k/memory.h"
#include "cpu68k/reg68k.h"
#include "cpu68k/tab68k.h"
#include "support/cpu68k_case.h"
#include "support/flat_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <sstream>
#include <utility>

namespace {

constexpr u32 start = 0x1000;

// The instruction at `pc` as a block of its own, with all its flags needed.
cpu68k_ipclist instruction_at(u32 pc) {
    // The second entry keeps its null handler, which is what ends the loop in run_handlers.
    cpu68k_ipclist block{.pc = pc, .entries = std::vector<cpu68k_ipcrec>(2)};
    const u16 opcode = flat_bus::peek(pc);
    cpu68k_decode(pc, opcode, block.entries.data());
    block.entries[0].handler = cpu68k_functable[opcode][slot_b];
    return block;
}

// As the interpreter runs a block, but for N after a division that overflows.
int run_handlers(const cpu68k_ipclist& block) {
    const WorkingState state;
    // An exception in an earlier run leaves this set, and the loop would then not start.
    reg68k_raised = false;
    for (const cpu68k_ipcrec* ipc = block.entries.data(); ipc->handler != nullptr && !reg68k_raised; ++ipc) {
        const Mnemonic mnemonic = cpu68k_iibtable[ipc->opcode]->mnemonic;
        // Taken before the handler runs, since the handler may change it. After a division that
        // overflows, the old N is put back, so the expected flags have N unchanged, as translated
        // code leaves it.
        const u16 negative = reg68k_sr() & sr_negative;
        ipc->handler(ipc);
        if ((mnemonic == Mnemonic::DIVU || mnemonic == Mnemonic::DIVS) && reg68k_sr_has(sr_overflow)) {
            reg68k_replace_sr(sr_negative, negative);
        }
    }
    return block.clocks;
}

class TranslatedCode : public testing::Test {
protected:
    void SetUp() override {
        flat_bus::install();
        ASSERT_EQ(cpu68k_init(), 0);
    }

    void run_instruction() const { runner.run(compile_make(instruction_at(regs.pc))); }

    // Runs the instruction on D1 and D2 with every pair of values, and with all flags clear and all set.
    void expect_same_as_handler(u16 opcode, std::span<const u32> values) const {
        flat_bus::poke(start, opcode);
        const cpu68k_ipclist block = instruction_at(start);
        // Translated once and run for all the values. Only the registers change between runs, not
        // the code.
        const void* code = compile_make(block);
        for (const u16 sr : {u16{0}, sr_condition_codes}) {
            for (const u32 d1 : values) {
                for (const u32 d2 : values) {
                    const cpu68k_regfile before = user_state(sr, d1, d2);
                    regs = before;
                    run_handlers(block);
                    // Takes the handler's result and puts the starting state back in one step, so
                    // both sides begin alike.
                    const cpu68k_regfile expected = std::exchange(regs, before);
                    runner.run(code);
                    ASSERT_EQ(regs, expected) << std::hex << opcode << ": sr " << sr << ", d1 " << d1 << ", d2 " << d2;
                }
            }
        }
    }

    static cpu68k_regfile user_state(u16 flags, u32 d1, u32 d2) {
        // With nothing but condition codes in the SR, the supervisor bit is clear and the code
        // runs in user state.
        return {.pc = start, .sp = 0, .sr = flags, .stop = 0, .regs = {0, d1, d2}, .pending = 0};
    }

    // Built anew for each test with its fixture, so no translated code is left over from the test
    // before.
    BlockRunner runner;
};

TEST_F(TranslatedCode, PassesTheVectors) {
    run_vectors("68000",
                [this](const VectorCase& vector) { return check_cpu68k_case(vector, [this] { run_instruction(); }); });
}

TEST_F(TranslatedCode, MakesEachAccessOnceThroughThePageTables) {
    const std::vector<std::pair<u16, std::string>> cases = {
        {0x2100, "w.l c00000=89abcdef"},         // move.l d0,-(a0)
        {0x2280, "w.l ff0010=89abcdef"},         // move.l d0,(a1)
        {0x4210, "r.b c00004, w.b c00004=0"},    // clr.b (a0)
        {0x4AD8, "r.b c00004, w.b c00004=80"},   // tas (a0)+
        {0x4660, "r.w c00002, w.w c00002=ffff"}, // not.w -(a0)
        {0x40D0, "w.w c00004=2700"},             // move sr,(a0)
    };
    for (const auto& [opcode, trace] : cases) {
        // Memory then reads as 0, which gives the values in the traces: not.w of 0 writes ffff,
        // and tas of 0 writes 80.
        flat_bus::clear();
        flat_bus::poke(start, opcode);
        regs = {.pc = start, .sp = 0, .sr = 0x2700, .stop = 0, .regs = {0x89ABCDEF}, .pending = 0};
        // The 68000 drives 24 address lines, so 0x12 in the top byte must not appear in the trace.
        // The move to -(a0) writes at c00000, four bytes lower, and the not at c00002.
        regs.regs[reg_a0] = 0x12C00004;
        regs.regs[reg_a0 + 1] = 0xFF0010;
        run_instruction();
        EXPECT_EQ(flat_bus::trace(), trace);
    }
}

// Chance seldom brings two rare values together, such as the one quotient that just overflows.
TEST_F(TranslatedCode, AgreesWithTheHandlersOnEveryPairOfRareValues) {
    // Eleven edges with their neighbours make 33 values. With both settings of the flags that is 2
    // * 33 * 33 = 2178 runs for each form. Below the edge 0 the neighbour wraps to 0xFFFFFFFF.
    std::vector<u32> values;
    for (const u32 edge : {0U, 8U, 16U, 32U, 64U, 0x80U, 0x100U, 0x8000U, 0x10000U, 0x80000000U, 0xFFFF8000U}) {
        values.insert(values.end(), {edge - 1, edge, edge + 1});
    }
    for (const cpu68k_iibrec& form : iibs) {
        // Takes the forms that work on registers alone and have no extension words, since the runs
        // vary only D1, D2 and the flags.
        if (translation_of(form.mnemonic) != nullptr && form.src_kind == ot_dreg && !is_memory(form.dst_kind) &&
            form.length == 1) {
            // The source becomes register 1 and the destination register 2. For DIVS, 0x81C0 with
            // 1 in the low bits and 2 in bits 9 to 11 gives 0x85C1.
            const unsigned destination = is_register(form.dst_kind) ? 2 << form.dst_pos : 0;
            expect_same_as_handler(form.match_bits | 1 << form.src_pos | destination, values);
        }
    }
}

// The host leaves this one quotient undefined. QEMU's happens not to fit a word, but a real processor's may, so
// the division is replaced by an instruction that overflows with a result of 0.
TEST_F(TranslatedCode, SeesThatTheMostNegativeLongDividedByMinusOneOverflows) {
    using namespace ppc;
    constexpr u16 divs_d1_d2 = 0x85C1;
    constexpr u32 most_negative = 0x80000000;
    // Has to be the register that the translator picks for the dividend. If its choice changes,
    // the search below finds nothing and the test stops there.
    constexpr Reg dividend{12};
    // 266 is the extended opcode of add. Adding 0x80000000 to itself gives 0x100000000, of which
    // 32 bits keep 0, and the signed overflow is recorded.
    constexpr u32 addo = 266 + layout::records_overflow;

    flat_bus::poke(start, divs_d1_d2);
    const cpu68k_ipclist block = instruction_at(start);
    const std::size_t first_word = position();
    auto* const first = static_cast<u32*>(const_cast<void*>(compile_make(block)));
    // The length has to be worked out before assemble_into points the emitters at another buffer.
    const std::span code(first, position() - first_word);

    std::array<u32, 2> words{};
    assemble_into(words);
    divwo(reg_result, dividend, reg_source);
    layout::x(addo, reg_result, dividend, dividend);
    const auto division = std::ranges::find(code, words[0]);
    ASSERT_NE(division, code.end());
    *division = words[1];
    // The processor may still hold the old instruction in its instruction cache and would run that
    // one.
    host::synchronise_caches(code);

    // DIVS takes the low word of D1, and 0xFFFF is -1 there.
    regs = user_state(0, 0xFFFF, most_negative);
    runner.run(code.data());
    EXPECT_EQ(regs.sr, sr_overflow);
    // A division that overflows leaves its destination as it was.
    EXPECT_EQ(regs.regs[2], most_negative);
}

// All that a block has done.
struct Outcome {
    cpu68k_regfile registers;
    int clocks;
    decltype(cpu68k_ram) ram;
    std::vector<u32> reads;
    std::map<u32, u8> writes; // outside the work RAM
};

// For random blocks the bus is the work RAM and, everywhere else, 64 KB of read-only noise that hold the code.
std::array<u8, 0x10010> noise;
// The outcome that accesses are noted in. It is null outside a run, so the reads that decode a
// block are not taken for reads made by the block.
Outcome* watched = nullptr;
bool straddled = false;

// Only the low 16 bits count, so every 64 KB bank outside the work RAM shows the same noise. The
// 16 bytes beyond 64 KB are for accesses that start near the end: a long at 0xFFFE reaches index
// 0x10001.
u8* place(u32 address) {
    return &(cpu68k_in_ram(address) ? cpu68k_ram.data() : noise.data())[low_word(address)];
}

template <typename T>
u32 fetch(u32 address) {
    if (watched != nullptr) {
        watched->reads.push_back(address);
    }
    return load_be<T>(place(address));
}

template <typename T>
void store(u32 address, u32 value) {
    // The caller has to cut the value to the width of the access. Stray upper bits would otherwise
    // vanish in the cast unseen.
    EXPECT_EQ(value, static_cast<T>(value));
    straddled = straddled || (sizeof(T) == 4 && low_word(address) > 0xFFFC);
    if (cpu68k_in_ram(address)) {
        store_be<T>(place(address), static_cast<T>(value));
        return;
    }
    // Notes single bytes from the last to the first: 0x1234 puts 0x34 at address + 1, then 0x12 at
    // address. One long and two words thus leave the same map. The noise itself is not changed, so
    // a block cannot overwrite its own code and both runs read the same data.
    for (u32 i = sizeof(T); i-- > 0; value >>= 8) {
        watched->writes[address + i] = static_cast<u8>(value);
    }
}

template <typename Run>
Outcome outcome_of(Run run) {
    Outcome outcome{};
    watched = &outcome;
    outcome.clocks = run();
    outcome.registers = regs;
    outcome.ram = cpu68k_ram;
    watched = nullptr;
    return outcome;
}

class RandomBlocks : public TranslatedCode {
protected:
    void SetUp() override {
        TranslatedCode::SetUp();
        flat_bus::cover_with([](u32 address) -> const u8* { return place(address); },
                             {fetch<u8>, fetch<u16>, fetch<u32>}, {store<u8>, store<u16>, store<u32>});
        for (u32 address = 0; address < cpu68k_ram_size; address += 4) {
            store_be<u32>(&noise[address], any_value());
            store_be<u32>(&cpu68k_ram[address], any_value());
        }
        for (const cpu68k_iibrec& form : iibs) {
            if (!ends_the_program(form)) {
                (form.ends_block ? enders_ : fillers_)[form.mnemonic].push_back(&form);
            }
        }
    }

    static bool ends_the_program(const cpu68k_iibrec& form) {
        return form.mnemonic == Mnemonic::ILLEGAL || form.mnemonic == Mnemonic::RESET;
    }

    // Writes a block that has the form among others, and returns its words as text.
    std::string write_block(const cpu68k_iibrec& form) {
        code_.clear();
        append_fillers();
        append(form);
        if (!form.ends_block) {
            append_fillers();
            append(any_of(enders_));
        }
        std::ostringstream text;
        // exchange hands over the old address and steps on by one word.
        for (u32 address = start; const u16 word : code_) {
            store_be<u16>(place(std::exchange(address, address + 2)), word);
            text << std::hex << word << ' ';
        }
        return text.str();
    }

    cpu68k_regfile any_registers() {
        cpu68k_regfile file{};
        std::ranges::generate(file.regs, [this] { return any_value(); });
        // Half the time the top byte is 0x5A. The PC 0x5A001000 lies above the 24 address bits and
        // names the same code as 0x1000.
        file.pc = start | below(2) * 0x5A000000;
        file.sp = any_value();
        // Supervisor state is forced half the time, so privileged instructions often get to run
        // and do not just raise an exception.
        file.sr = (random_() & sr_implemented) | (below(2) == 0 ? sr_supervisor : 0);
        return file;
    }

private:
    using FormsByMnemonic = std::map<Mnemonic, std::vector<const cpu68k_iibrec*>>;

    u32 below(std::size_t limit) { return random_() % limit; }

    // Mostly values at which a flag, a shift or a division changes its ways.
    u32 any_value() {
        constexpr std::array<u32, 12> edges{0,      0,     8,       16,         32,         0x80,
                                            0x8000, 0x100, 0x10000, 0x80000000, 0xFFFF8000, 0xFF8000};
        // One value in three is fully random. The others are an edge, one less or one more, so the
        // edge 0 can give 0xFFFFFFFF.
        return below(3) == 0 ? random_() : edges[below(edges.size())] + below(3) - 1;
    }

    const cpu68k_iibrec& any_of(const FormsByMnemonic& forms) {
        // Draws the mnemonic first and then one of its forms, so that mnemonics with many forms do
        // not crowd out the rest.
        const auto& family = std::next(forms.begin(), below(forms.size()))->second;
        return *family[below(family.size())];
    }

    void append(const cpu68k_iibrec& form) {
        u16 opcode = 0;
        // Random operand bits can make an opcode that the table gives to another form, so this
        // draws until the table names the wanted one.
        do {
            opcode = form.match_bits | (random_() & ~form.match_mask);
        } while (cpu68k_iibtable[opcode]->form != form.form);
        code_.push_back(opcode);
        for (unsigned word = 1; word < form.length; ++word) {
            code_.push_back(low_word(any_value()));
        }
    }

    void append_fillers() {
        // Gives 0 to 4 instructions, and none in six cases out of ten.
        for (u32 count = below(2) * below(5); count > 0; --count) {
            append(any_of(fillers_));
        }
    }

    // The seed is fixed, so a failing block comes back under the same number in the next run.
    std::mt19937 random_{68000};
    FormsByMnemonic fillers_;
    FormsByMnemonic enders_;
    std::vector<u16> code_;
};

TEST_F(RandomBlocks, DoWhatTheHandlersDo) {
    constexpr int blocks_per_form = 16;
    // Goes through all the forms sixteen times over and stops at the first block that fails, since
    // the report is long.
    for (int i = 0; i < iibs_num * blocks_per_form && !HasFailure(); ++i) {
        const cpu68k_iibrec& form = iibs[i % iibs_num];
        if (ends_the_program(form)) {
            continue;
        }
        // The message also does the work: write_block puts the code in memory here, so this has to
        // come before the block is decoded.
        SCOPED_TRACE("block " + std::to_string(i) + ": " + write_block(form));
        const auto block = cpu68k_makeipclist(start);
        block->idle_loop = false; // it would wait for a line event
        const cpu68k_regfile registers = any_registers();
        // The handlers' run changes the work RAM, and the translated run has to start from the
        // same contents.
        const auto ram = cpu68k_ram;

        regs = registers;
        const Outcome expected = outcome_of([&] { return run_handlers(*block); });
        regs = registers;
        cpu68k_ram = ram;
        cpu68k_clocks = 0;
        // Cleared after the handlers' run, so that it tells only of longs that the translated code
        // wrote.
        straddled = false;
        const Outcome found = outcome_of([&] { return runner.run(compile_make(*block)); });
        if (straddled) {
            continue; // at the end of a bank, one long and the handlers' two words go to different places
        }

        // These two are part of the whole comparison below, but on their own they make a failure
        // easier to read.
        EXPECT_EQ(found.registers.sr, expected.registers.sr);
        EXPECT_EQ(found.registers.pc, expected.registers.pc);
        EXPECT_EQ(found.registers, expected.registers);
        EXPECT_EQ(found.reads, expected.reads);
        EXPECT_EQ(found.writes, expected.writes);
        EXPECT_TRUE(found.ram == expected.ram);
        EXPECT_EQ(found.clocks, expected.clocks);
        // The clocks are checked twice, as taken off the budget and as added to the running count,
        // which was set to 0 before the run.
        EXPECT_EQ(cpu68k_clocks, expected.clocks);
    }
}

} // namespace
