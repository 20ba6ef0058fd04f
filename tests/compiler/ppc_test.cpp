/*
 * Holds the PowerPC emitters against the GNU assembler. Each listing pairs a line of assembler
 * source with a call that should emit the same words. All the sources go through the assembler
 * into one flat binary, in which every listing has a slot of equal size, and the emitters then
 * fill one slot at a time for comparison. A second test covers what happens when the emitters
 * reach the end of their buffer.
 */
#include "compiler/ppc.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using namespace ppc;

// The operands all differ and between them set every bit of a field, so that a misplaced one shows.
constexpr Reg r21{21};
// In five bits 21 is 10101 and 10 is 01010, so swapping the two changes every bit of both fields.
constexpr Reg r10{10};
// 31 sets all five bits of its field, so a field that is cut short or shifted shows too.
constexpr Reg r31{31};

// `emit` is a plain function pointer, so its lambda captures nothing. It writes wherever the
// latest assemble_into pointed the emitters, which is why the buffer has to be set before each
// call.
struct Listing {
    const char* source;
    void (*emit)();
};

// clang-format off
const std::vector<Listing> listings = {
    {"lbz r21,-3(r10)",           [] { lbz(r21, -3, r10); }},
    {"lhz r21,32766(r10)",        [] { lhz(r21, 32766, r10); }},
    {"lha r21,-32768(r10)",       [] { lha(r21, -32768, r10); }},
    {"lwz r21,60(r10)",           [] { lwz(r21, 60, r10); }},
    {"lwzx r21,r10,r31",          [] { lwzx(r21, r10, r31); }},
    {"stb r21,7(r10)",            [] { stb(r21, 7, r10); }},
    {"sth r21,6(r10)",            [] { sth(r21, 6, r10); }},
    {"stw r21,4(r10)",            [] { stw(r21, 4, r10); }},
    {"stwu r21,-624(r10)",        [] { stwu(r21, -624, r10); }},
    {"lfd f21,480(r10)",          [] { lfd(FloatReg{21}, 480, r10); }},
    {"stfd f21,480(r10)",         [] { stfd(FloatReg{21}, 480, r10); }},
    {"li r21,-128",               [] { li(r21, -128); }},
    {"lis r21,0xFEDC",            [] { lis(r21, 0xFEDC); }},
    {"addi r21,r10,-4",           [] { addi(r21, r10, -4); }},
    {"addic. r21,r10,-24",        [] { addic_rc(r21, r10, -24); }},
    {"subfic r21,r10,33",         [] { subfic(r21, r10, 33); }},
    {"cmpwi r21,-1",              [] { cmpwi(r21, -1); }},
    {"add r21,r10,r31",           [] { add(r21, r10, r31); }},
    {"addc r21,r10,r31",          [] { addc(r21, r10, r31); }},
    {"adde r21,r10,r31",          [] { adde(r21, r10, r31); }},
    {"addze r21,r10",             [] { addze(r21, r10); }},
    {"subf r21,r10,r31",          [] { subf(r21, r10, r31); }},
    {"subf. r21,r10,r31",         [] { subf_rc(r21, r10, r31); }},
    {"subfc r21,r10,r31",         [] { subfc(r21, r10, r31); }},
    {"subfe r21,r10,r31",         [] { subfe(r21, r10, r31); }},
    {"mullw r21,r10,r31",         [] { mullw(r21, r10, r31); }},
    {"divw r21,r10,r31",          [] { divw(r21, r10, r31); }},
    {"divwo r21,r10,r31",         [] { divwo(r21, r10, r31); }},
    {"divwu r21,r10,r31",         [] { divwu(r21, r10, r31); }},
    {"andi. r21,r10,0x803F",      [] { andi_rc(r21, r10, 0x803F); }},
    {"ori r21,r10,0x8001",        [] { ori(r21, r10, 0x8001); }},
    {"oris r21,r10,0x8002",       [] { oris(r21, r10, 0x8002); }},
    {"xori r21,r10,0x8020",       [] { xori(r21, r10, 0x8020); }},
    {"xoris r21,r10,0x8004",      [] { xoris(r21, r10, 0x8004); }},
    {"and r21,r10,r31",           [] { and_(r21, r10, r31); }},
    {"andc r21,r10,r31",          [] { andc(r21, r10, r31); }},
    {"or r21,r10,r31",            [] { or_(r21, r10, r31); }},
    {"nor r21,r10,r31",           [] { nor(r21, r10, r31); }},
    {"xor r21,r10,r31",           [] { xor_(r21, r10, r31); }},
    {"eqv r21,r10,r31",           [] { eqv(r21, r10, r31); }},
    {"extsb r21,r10",             [] { extsb(r21, r10); }},
    {"extsh r21,r10",             [] { extsh(r21, r10); }},
    {"extsh. r21,r10",            [] { extsh_rc(r21, r10); }},
    {"cntlzw r21,r10",            [] { cntlzw(r21, r10); }},
    {"mr r21,r10",                [] { mr(r21, r10); }},
    {"slw r21,r10,r31",           [] { slw(r21, r10, r31); }},
    {"srw r21,r10,r31",           [] { srw(r21, r10, r31); }},
    {"sraw r21,r10,r31",          [] { sraw(r21, r10, r31); }},
    {"rotlw r21,r10,r31",         [] { rotlw(r21, r10, r31); }},
    {"rlwimi r21,r10,17,15,30",   [] { rlwimi(r21, r10, 17, 15, 30); }},
    {"rlwinm r21,r10,22,18,29",   [] { rlwinm(r21, r10, 22, 18, 29); }},
    {"rlwinm. r21,r10,0,16,14",   [] { rlwinm_rc(r21, r10, 0, 16, 14); }},
    {"rotlwi r21,r10,30",         [] { rotlwi(r21, r10, 30); }},
    {"rotrwi r21,r10,2",          [] { rotrwi(r21, r10, 2); }},
    {"slwi r21,r10,24",           [] { slwi(r21, r10, 24); }},
    {"srwi r21,r10,7",            [] { srwi(r21, r10, 7); }},
    {"srwi r21,r10,0",            [] { srwi(r21, r10, 0); }},
    {"clrlwi r21,r10,8",          [] { clrlwi(r21, r10, 8); }},
    {"clrlwi. r21,r10,16",        [] { clrlwi_rc(r21, r10, 16); }},
    {"mfxer r21",                 [] { mfxer(r21); }},
    {"mflr r21",                  [] { mflr(r21); }},
    {"mtlr r21",                  [] { mtlr(r21); }},
    {"blr; blrl",                 [] { blr(); blrl(); }},
    {"lis r21,0x89AB; ori r21,r21,0xCDEF", [] { li32(r21, 0x89ABCDEF); }},
    {"beq 1f; bne 1f; bgt+ 1f; b 1f; 1:",  [] { Label l; beq(l); bne(l); bgt_likely(l); b(l); bind(l); }},
    {"1: blr; bge 1b; b 1b",               [] { Label l; bind(l); blr(); bge(l); b(l); }},
};
// clang-format on

// Both sides give every listing a slot of this size, filled up with zeros.
using Slot = std::array<u32, 4>;

// Assembles all the listings in one go and returns the bare machine code, in which listing i
// starts at byte 16 * i.
Bytes assemble_with_binutils() {
    const ScratchFolder folder;
    std::ofstream source("listing.s");
    for (const Listing& listing : listings) {
        // Pads with zero bytes up to the next multiple of 16. A listing of one instruction gets 12
        // bytes of padding, and one of four instructions fills its slot and gets none.
        source << listing.source << "\n.balign " << sizeof(Slot) << ", 0\n";
    }
    // Closing writes out what the stream still holds, which the assembler would otherwise miss.
    source.close();
    // -mregnames lets the sources say r21 where the assembler expects a bare number. objcopy then
    // drops the object file's headers and tables, so that offsets in the result are offsets in the
    // code. The `&&` makes the status 0 only if both programs succeed.
    EXPECT_EQ(std::system(POWERPC_AS " -mppc -mregnames -o listing.o listing.s && " POWERPC_OBJCOPY
                                     " -O binary listing.o listing.bin"),
              0);
    return read_file("listing.bin");
}

TEST(PowerPcEmitter, AgreesWithAnIndependentAssembler) {
    const Bytes assembled = assemble_with_binutils();
    // A listing too long for its slot would push all later ones along. The size shows this, and
    // stopping here also keeps the loop from reading past the end.
    ASSERT_EQ(assembled.size(), listings.size() * sizeof(Slot));

    for (std::size_t i = 0; i < listings.size(); ++i) {
        Slot expected;
        // Copies the bytes as they lie, with no change of order, so the emitters' words have to
        // match them in memory.
        std::memcpy(expected.data(), &assembled[i * sizeof(Slot)], sizeof(Slot));
        // Starts from ones and not zeros, so that a word which neither the emitter nor the padding
        // writes is seen.
        Slot emitted = {1, 1, 1, 1};
        assemble_into(emitted);
        listings[i].emit();
        // Fills the rest of the four words with zeros, as .balign does on the other side.
        align(emitted.size());
        EXPECT_EQ(emitted, expected) << listings[i].source;
    }
}

TEST(PowerPcEmitter, WritesNothingPastTheEndOfItsBuffer) {
    Slot memory{};
    // The emitters get only the first two words. The other two stay zero as long as nothing is
    // written past the end.
    assemble_into(std::span(memory).first(2));
    Label end;
    blr();
    blr();
    // Two words in a buffer of two are a full buffer, which does not count as overflow.
    EXPECT_FALSE(overflowed());
    // This branch is itself past the end, and its label is bound only later. Binding has to fill
    // in the distance, so it must leave the missing word alone as well.
    b(end);
    blr();
    bind(end);
    EXPECT_TRUE(overflowed());
    EXPECT_EQ(memory[2] | memory[3], 0);
}

} // namespace
