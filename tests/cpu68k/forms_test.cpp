// The table of forms, and whether it tells the truth about the handlers.
#include "common/bus68k.h"
#include "cpu68k/fixture.h"
#include "cpu68k/opcodes.h"
#include "cpu68k/tab68k.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

using enum Mnemonic;
using Forms = Cpu68k;

TEST_F(Forms, AddUpToTheKnownTotals) {
    const auto count = [](auto predicate) { return std::count_if(iibs.begin(), iibs.end(), predicate); };
    // These counts catch a form that was lost or added by accident. The last two cover the whole
    // opcode space between them: 54600 + 10936 = 65536.
    EXPECT_EQ(count([](auto& form) { return form.set != 0; }), 1270);
    EXPECT_EQ(count([](auto& form) { return form.ends_block; }), 72);
    EXPECT_EQ(count([](auto& form) { return form.privileged; }), 17);
    EXPECT_EQ(count([](auto& form) { return form.no_zero; }), 92);
    EXPECT_EQ(cpu68k_totalinstr, 54600);
    EXPECT_EQ(std::count(cpu68k_iibtable.begin(), cpu68k_iibtable.end(), nullptr), 10936);

    std::set<cpu68k_handler> handlers;
    for (const cpu68k_iibrec& form : iibs) {
        // A form with `no_zero` does not own the opcode whose source field is 0; 0x6000, for
        // example, is the branch with a word displacement. Putting a 1 into that field gives an
        // opcode that the form does own.
        const HandlerPair& pair = cpu68k_functable[form.match_bits | (form.no_zero ? 1 << form.src_pos : 0)];
        // Forms may share handlers, and the set counts each one once.
        handlers.insert(pair.begin(), pair.end());
    }
    EXPECT_EQ(handlers.size(), 2885);

    for (const u16 opcode : {0x4AFA, 0x4AFB, 0x4E74, 0x4E7A, 0x5008, 0x7100, 0x1040, 0x8140, 0xE8C0}) {
        EXPECT_EQ(cpu68k_iibtable[opcode], nullptr) << std::hex << opcode;
    }
}

TEST_F(Forms, HaveTheirNumbersLengthsAndClocks) {
    // `number` is the place in `iibs`, and `length` counts words including the opcode: 0x06B9 adds
    // a long constant to a long address and has 1 + 2 + 2.
    struct Landmark {
        u16 opcode;
        int number;
        Mnemonic mnemonic;
        int length;
        int clocks;
    };
    // clang-format off
    const std::vector<Landmark> landmarks{
        {0x0010, 1, OR, 2, 24},         {0x0080, 16, OR, 3, 16},        {0x007C, 25, ORSR, 2, 20},
        {0x02A0, 45, AND, 3, 22},       {0x0440, 60, SUB, 2, 8},        {0x06B9, 99, ADD, 5, 28},
        {0x083B, 108, BTST, 3, 12},     {0x0890, 116, BCLR, 2, 16},     {0x08C0, 133, BSET, 2, 14},
        {0x0C18, 162, CMP, 2, 22},      {0x0C80, 176, CMP, 3, 14},      {0x0CB9, 183, CMP, 5, 36},
        {0x0148, 185, MOVEPMR, 2, 24},  {0x013C, 197, BTST, 2, 4},      {0x0140, 220, BCHG, 1, 10},
        {0x13C0, 230, MOVE, 3, 16},     {0x1008, 231, MOVE, 1, 4},      {0x2118, 346, MOVE, 1, 12},
        {0x21A0, 356, MOVE, 2, 20},     {0x207C, 426, MOVE, 3, 8},      {0x307B, 533, MOVEA, 2, 14},
        {0x4080, 551, NEGX, 1, 6},      {0x42A0, 578, CLR, 1, 22},      {0x4650, 616, NOT, 1, 12},
        {0x40C0, 631, MOVEFSR, 1, 6},   {0x44FC, 649, MOVETSR, 2, 16},  {0x46D8, 652, MOVETSR, 1, 18},
        {0x4839, 668, NBCD, 3, 20},     {0x4870, 672, PEA, 2, 20},      {0x48E0, 686, MOVEMRM, 2, 16},
        {0x4A90, 708, TST, 1, 12},      {0x4AD0, 716, TAS, 1, 14},      {0x4AFC, 723, ILLEGAL, 1, 0},
        {0x4CFB, 739, MOVEMMR, 3, 20},  {0x4E50, 741, LINK, 2, 16},     {0x4E70, 745, RESET, 1, 132},
        {0x4E75, 749, RTS, 1, 20},      {0x4EB9, 756, JSR, 3, 20},      {0x4EFB, 765, JMP, 2, 14},
        {0x41BC, 776, CHK, 2, 14},      {0x41F9, 781, LEA, 3, 12},      {0x5210, 785, ADD, 1, 24},
        {0x53A0, 829, SUB, 1, 22},      {0x5000, 836, ADD, 1, 4},       {0x514F, 886, SUBA, 1, 8},
        {0x53E0, 935, Scc, 1, 14},      {0x51C0, 1008, SF, 1, 4},       {0x51C8, 1031, DBRA, 2, 10},
        {0x6000, 1032, Bcc, 2, 10},     {0x6FFF, 1062, Bcc, 1, 10},     {0x6101, 1063, BSR, 1, 18},
        {0x7000, 1064, MOVE, 1, 8},     {0x8090, 1088, OR, 1, 14},      {0x80BC, 1097, OR, 3, 16},
        {0x8158, 1106, OR, 1, 14},      {0x80C0, 1119, DIVU, 1, 132},   {0x81F9, 1137, DIVS, 3, 162},
        {0x8108, 1142, SBCD, 1, 18},    {0x9008, 1144, SUB, 1, 4},      {0x90FC, 1211, SUBA, 2, 12},
        {0x91D0, 1214, SUBA, 1, 14},    {0x9188, 1229, SUBX, 1, 30},    {0xB0BC, 1265, CMP, 3, 14},
        {0xB0D8, 1269, CMPA, 1, 12},    {0xB180, 1294, EOR, 1, 8},      {0xB188, 1304, CMP, 1, 32},
        {0xB1C8, 1306, CMP, 1, 6},      {0xC1B9, 1370, AND, 3, 28},     {0xC1FC, 1392, MULS, 2, 42},
        {0xC188, 1397, EXG, 1, 6},      {0xD0A8, 1427, ADD, 2, 18},     {0xD180, 1481, ADDX, 1, 8},
        {0xE280, 1487, ASR, 1, 8},      {0xE050, 1504, ROXR, 1, 8},     {0xE1A8, 1550, LSL, 1, 10},
        {0xE7F9, 1612, ROL, 3, 8},      {0xAFFF, 1613, LINE10, 1, 4},   {0xF000, 1614, LINE15, 1, 4},
    };
    // clang-format on
    for (const Landmark& landmark : landmarks) {
        const cpu68k_iibrec* form = cpu68k_iibtable[landmark.opcode];
        // Comparing addresses checks the place in the table as well, so a form put in the middle
        // shifts all the numbers behind it. It must be fatal, since the pointer may be null and is
        // used next.
        ASSERT_EQ(form, &iibs[landmark.number]) << std::hex << landmark.opcode;
        EXPECT_EQ(std::tuple(form->mnemonic, int{form->length}, int{form->clocks}),
                  std::tuple(landmark.mnemonic, landmark.length, landmark.clocks))
            << "form " << landmark.number;
    }
}

// The landmarks help to find a change; this notices one in any field of any form. Games' timing depends on them all.
TEST_F(Forms, StayAsTheyAre) {
    u32 digest = 0;
    // Adds the fields from left to right, with the sum wrapping at 32 bits. The multiplication
    // makes the order count: 1 and then 2 give 33 from a start of 0, but 2 and then 1 give 63.
    const auto add = [&](auto... fields) { ((digest = digest * 31 + static_cast<u32>(fields)), ...); };
    for (const cpu68k_iibrec& form : iibs) {
        // A field missing from these calls could change unnoticed. Adding or reordering one
        // changes the digest even if the table is the same.
        add(form.match_mask, form.match_bits, form.mnemonic, form.privileged, form.ends_block, form.no_zero);
        add(form.uses, form.set, form.size, form.src_kind, form.dst_kind, form.src_pos, form.dst_pos);
        add(form.implicit, form.condition, form.length, form.clocks);
    }
    EXPECT_EQ(digest, 0x3A8DF26B);
}

TEST_F(Forms, AreRefusedIfTheyOverlapOrLeaveBitsUndefined) {
    const std::vector<HandlerPair> handlers(iibs_num);
    const cpu68k_iibrec form = *cpu68k_iibtable[nop];
    cpu68k_iibrec loose = form;
    // nop has no operand fields, so bit 0 is now neither fixed by the mask nor explained by an
    // operand.
    loose.match_mask = 0xFFFE;
    EXPECT_TRUE(cpu68k_claim_opcodes(std::array{form}, handlers));
    EXPECT_FALSE(cpu68k_claim_opcodes(std::array{form, form}, handlers));
    EXPECT_FALSE(cpu68k_claim_opcodes(std::array{loose}, handlers));
}

bool is_one_of(const cpu68k_iibrec& form, std::initializer_list<Mnemonic> mnemonics) {
    return std::count(mnemonics.begin(), mnemonics.end(), form.mnemonic) != 0;
}

// Every form, on random states. Memory reads as noise and is never changed, so runs can be repeated.
class FlagMasks : public Cpu68k {
protected:
    // What a run leaves behind. The condition codes are taken out of `registers` and kept in
    // `flags`, so that runs which differ in flags alone still compare equal in the rest.
    struct Outcome {
        cpu68k_regfile registers; // without the flags
        std::vector<BusAccess> accesses;
        bool raised;
        u8 flags;

        bool same_but_for_flags(const Outcome& other) const {
            // An exception's frame holds the flags.
            return registers == other.registers && raised == other.raised && (raised || accesses == other.accesses);
        }
    };

    // The `flag_` masks and the bits of the status register are laid out differently; `run` uses
    // these pairs to translate in both directions.
    static constexpr std::array<std::pair<u8, u16>, 5> flag_places{
        {{flag_c, sr_carry}, {flag_v, sr_overflow}, {flag_z, sr_zero}, {flag_n, sr_negative}, {flag_x, sr_extend}}};

    void SetUp() override {
        // Comes first because it installs the bus and resets the processor from real vectors;
        // afterwards the tables for reading are replaced.
        Cpu68k::SetUp();
        mem68k_fetch_byte.fill(noise<u8>);
        mem68k_fetch_word.fill(noise<u16>);
        mem68k_fetch_long.fill(noise<u32>);
    }

    template <typename T>
    static u32 noise(u32 address) {
        // The value depends on the address and width alone, so two runs that read the same places
        // get the same data. The product wraps at 32 bits before it is shifted.
        const auto value = static_cast<T>(address * 0x9E3779B1 >> 3);
        // The replaced functions would have kept the log, so this one has to, or a read at a wrong
        // address would pass unseen.
        flat_bus::log().push_back({false, sizeof(T), address, value});
        return value;
    }

    u32 random_value() {
        constexpr std::array<u32, 8> edges{0, 0, 1, 0x80, 0xFF, 0x8000, 0x80000000, 0xFFFFFFFF};
        // Half of the values are edges, and two of the eight edges are 0, so about one value in
        // eight is 0 and divisions by zero do turn up.
        return random_() % 2 == 0 ? edges[random_() % edges.size()] : random_();
    }

    void choose_state(const cpu68k_iibrec& form) {
        u16 opcode = 0;
        do {
            // Random bits fill what the mask leaves open. The result may belong to another form or
            // to none, such as a zero in a `no_zero` field, so it is drawn again until the table
            // leads back to this form.
            opcode = low_word(form.match_bits | (random_() & ~form.match_mask));
        } while (cpu68k_iibtable[opcode] != &form);
        flat_bus::poke(start, opcode);
        // Two longs are enough for the longest instructions, which have four words behind the
        // opcode.
        poke_long(start + 2, random_value());
        poke_long(start + 6, random_value());
        cpu68k_decode(start, opcode, &ipc_);

        before_ = {.pc = start, .sp = stack, .sr = 0, .stop = 0, .regs = {}, .pending = 0};
        // Mode and interrupt level are random too, so privileged forms meet both modes. The
        // condition codes stay out and go into `flags_`, from where `run` can be given them
        // changed.
        before_.sr = low_word(random_() & sr_implemented & ~sr_condition_codes);
        std::generate(before_.regs.begin(), before_.regs.end(), [&] { return random_value(); });
        flags_ = random_() & flags_all;
    }

    // Starts from the same `before_` each time, whatever an earlier run did, so outcomes can be
    // compared. `choose_state` has to come first, as it fills `before_` and `ipc_`.
    Outcome run(std::size_t slot, u8 flags) {
        regs = before_;
        for (const auto& [flag, place] : flag_places) {
            regs.sr |= (flags & flag) != 0 ? place : 0;
        }
        flat_bus::log().clear();
        reg68k_raised = false;
        {
            // The block makes this end before the registers are read below.
            const WorkingState state;
            cpu68k_functable[ipc_.opcode][slot](&ipc_);
        }
        Outcome outcome{regs, flat_bus::log(), reg68k_raised, 0};
        for (const auto& [flag, place] : flag_places) {
            outcome.flags |= (regs.sr & place) != 0 ? flag : 0;
        }
        outcome.registers.sr &= ~sr_condition_codes;
        return outcome;
    }

    void check_the_pair(const cpu68k_iibrec& form, const Outcome& b) {
        const Outcome a = run(slot_a, flags_);
        // These write their flags in both handlers, so `a` must agree with `b` on them. For the
        // other forms `a` must leave the flags exactly as they were.
        const bool always_writes = is_one_of(form, {BTST, BCHG, BCLR, BSET, MOVETSR, RTE, RTR, STOP});
        const bool operates_on_flags = is_one_of(form, {ORSR, ANDSR, EORSR});
        EXPECT_TRUE(a.same_but_for_flags(b));
        EXPECT_EQ(a.flags, always_writes || operates_on_flags ? b.flags : flags_);
        // The exclusive or marks the flags that changed, and none of them may lie outside `set`.
        // The three operations on the status register itself are exempt.
        EXPECT_TRUE(operates_on_flags || ((b.flags ^ flags_) & ~form.set) == 0) << "a flag outside `set` changed";
        EXPECT_TRUE(form.may_raise() || !b.raised);
    }

    // A flag outside `uses` has no effect: it is either overwritten or passed on.
    void check_unused_flags(const cpu68k_iibrec& form, const Outcome& b) {
        // These flags can pass through although `set` names them: CHK within its bound keeps N,
        // and a division that overflows keeps Z. Flipping them would look like an error, so they
        // are left alone.
        const u8 undefined = form.mnemonic == CHK ? flag_n : is_one_of(form, {DIVU, DIVS}) ? flag_z : 0;
        const u8 unused = flags_all & ~form.uses & ~undefined;
        const Outcome flipped = run(slot_b, flags_ ^ unused);
        EXPECT_TRUE(flipped.same_but_for_flags(b));
        // A flipped flag that the form sets must come out the same, and one that it does not set
        // must still be flipped. A move uses no flags and sets all but X, so after flipping all
        // five the outcomes may differ in X alone.
        EXPECT_TRUE(b.raised || (flipped.flags ^ b.flags) == (unused & ~form.set)) << "a flag outside `uses` matters";
    }

    // The fixed seed makes each run of the test draw the same states, so a failure can be
    // repeated.
    std::mt19937 random_{68000};
    cpu68k_ipcrec ipc_{};
    cpu68k_regfile before_{};
    u8 flags_ = 0;
};

TEST_F(FlagMasks, DescribeWhatBothHandlersDo) {
    constexpr int trials = 32;
    for (const cpu68k_iibrec& form : iibs) {
        // ILLEGAL and RESET are left out because their handlers end the program.
        for (int trial = 0; trial < trials && !is_one_of(form, {ILLEGAL, RESET}); ++trial) {
            choose_state(form);
            const Outcome b = run(slot_b, flags_);
            check_the_pair(form, b);
            check_unused_flags(form, b);
            // The checks above only note failures. Stopping here names the form and opcode at
            // fault before further states bury them in messages.
            ASSERT_FALSE(HasFailure()) << "form " << form.form << ", opcode " << std::hex << ipc_.opcode;
        }
        flat_bus::clear();
    }
}

} // namespace
