/*
 * Stores and fetches at addresses of both processors and checks which memory or chip answers, and
 * how bytes, words and longs differ there. The 68000's side goes through mem68k_fetch and
 * mem68k_store, the Z80's through its tables of handlers, and both meet in the same global state,
 * so a test can write from one side and read from the other. Most accesses take effect at once;
 * the machine is run only where a timer or sound needs time to pass.
 */
#include "core/mem68k.h"
#include "core/memz80.h"
#include "cpu68k/cpu68k.h"
#include "support/machine.h"
#include "support/tiny_cartridge.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Ends with its one instruction, 0x60FE at 0x200.
Bytes unpadded_cartridge() {
    // The ROM ends at 0x202, right behind the instruction, so the tests can reach across its end.
    Bytes image = tiny_cartridge();
    image.resize(tiny_cartridge_start + 2);
    return image;
}

class MemoryMap : public testing::Test {
protected:
    // Whether anything but the level of silence comes out.
    bool is_sounding() {
        // Each call moves the machine on by two fields. The last 300 samples come after any
        // earlier sound has been replaced, and silence is a constant level, whatever its value.
        machine.run(2);
        const auto [lowest, highest] = std::ranges::minmax(std::span(machine.left).last(300));
        return lowest != highest;
    }

    Machine machine{unpadded_cartridge()};
};

u8 z80_fetch(u16 address) {
    // The high byte of the address picks the handler, which still gets the whole address.
    return memz80_fetch_byte[high_byte(address)](address);
}

void z80_store(u16 address, u8 value) {
    memz80_store_byte[high_byte(address)](address, value);
}

// The bank register takes one bit with each write, lowest first, so nine writes replace bits 15 to
// 23 completely.
void set_z80_bank(u32 address) {
    for (unsigned position = 15; position < 24; ++position) {
        z80_store(0x6FFF, bit(address, position));
    }
}

TEST_F(MemoryMap, TheRomEndsInZerosAndCannotBeWritten) {
    mem68k_store<u32>(0x200, 0x12345678);
    // The store has changed nothing, and the two bytes past the end read as zero.
    EXPECT_EQ(mem68k_fetch<u32>(0x200), 0x60FE0000U);
    EXPECT_EQ(mem68k_fetch<u16>(0x201), 0xFE00);
    EXPECT_EQ(mem68k_fetch<u32>(0x3FFFFF), 0U);
    EXPECT_EQ(mem68k_code(0x201), cpu68k_rom + 0x201);
    // An address beyond the image gives the start of the ROM instead of a pointer outside it.
    EXPECT_EQ(mem68k_code(0x202), cpu68k_rom);
}

TEST_F(MemoryMap, TheWorkRamRepeatsAndRunsOnAtItsEnd) {
    mem68k_store<u32>(0xE00000, 0x11223344);
    mem68k_store<u32>(0xF3FFFE, 0x55667788);
    // The long stored at 0xF3FFFE did not wrap to the start. Its last two bytes went behind the
    // RAM's end, where the next fetch finds 0x77.
    EXPECT_EQ(mem68k_fetch<u32>(0xFF0000), 0x11223344U);
    EXPECT_EQ(mem68k_fetch<u16>(0xFFFFFF), 0x6677);
    EXPECT_EQ(mem68k_code(0xE50002), &cpu68k_ram[2]);
    EXPECT_EQ(mem68k_fetch<u32>(0xDFFFFE), 0U) << "an access belongs to the page of its first byte";
}

TEST_F(MemoryMap, TheZ80RamTakesOneByteOfAWordAndWrapsALong) {
    mem68k_store<u16>(0xA00010, 0x1234);
    // Only the high byte, 0x12, was stored, and a word fetch gives that one byte twice.
    EXPECT_EQ(mem68k_fetch<u16>(0xA00010), 0x1212);
    EXPECT_EQ(cpuz80_ram[0x11], 0);

    mem68k_store<u32>(0xA01FFE, 0x11223344);
    EXPECT_EQ(mem68k_fetch<u32>(0xA03FFE), 0x11223344U);
    // The long began at 0x1FFE, so its last byte wrapped to 0x0001, which the Z80 also sees at
    // 0x2001.
    EXPECT_EQ(z80_fetch(0x2001), 0x44);
}

TEST_F(MemoryMap, TheZ80RamShowsOnTenPagesAndNoOther) {
    cpuz80_ram.fill(0xEE);
    std::vector<u32> pages;
    for (u32 page = 0; page < mem68k_pages; ++page) {
        if (mem68k_fetch<u8>(page << mem68k_page_shift | 0x800) == 0xEE) {
            pages.push_back(page);
        }
    }
    // The 8 KB repeat through the window, except on 0xA04 and 0xA06, where the FM chip and the
    // bank register answer.
    EXPECT_EQ(pages, (std::vector<u32>{0xA00, 0xA01, 0xA02, 0xA03, 0xA05, 0xA07, 0xA08, 0xA09, 0xA0A, 0xA0B}));
    for (const u16 address : {0x4004, 0x4100, 0x6000, 0x7000, 0x7F11}) {
        EXPECT_EQ(z80_fetch(address), 0) << std::hex << address;
    }
}

TEST_F(MemoryMap, TheIoRegistersAreTheLowBytesOfTheirWords) {
    EXPECT_EQ(mem68k_fetch<u32>(0xA10000), 0x00A00033U);
    EXPECT_EQ(mem68k_fetch<u16>(0xA10003), 0);

    mem68k_store<u32>(0xA1000A, 0xFF40FF0F);
    mem68k_store<u16>(0xA10004, 0x1240);
    mem68k_store<u8>(0xA10007, 0x55);
    mem68k_store<u8>(0xA10002, 0x40);
    EXPECT_EQ(mem68k_fetch<u8>(0xA10003), 0x33);
    // Bit 6 of the second port is now an output set high, so the released pad reads 0x7F. The
    // third port drives its low four bits alone: 0x55 gives 0x05.
    EXPECT_EQ(mem68k_fetch<u32>(0xA10004), 0x007F0005U);
    EXPECT_EQ(mem68k_fetch<u32>(0xA1000A), 0x0040000FU);

    vdp_overseas = 0;
    EXPECT_EQ(mem68k_fetch<u8>(0xA10001), 0x20);
}

TEST_F(MemoryMap, OnlyTheExactWordRequestsTheZ80sBus) {
    mem68k_store<u16>(0xA11100, 0x0101);
    // 0x0100 means that the bus is not granted; it reads as 0 once the exact word has been stored.
    EXPECT_EQ(mem68k_fetch<u16>(0xA11100), 0x0100);
    mem68k_store<u8>(0xA11101, 1);
    mem68k_store<u32>(0xA11100, 0x01000100);
    EXPECT_EQ(mem68k_fetch<u8>(0xA11100), 1);
    mem68k_store<u16>(0xA11100, 0x0100);
    EXPECT_EQ(mem68k_fetch<u16>(0xA11100), 0);
    // Bit 0 of the byte is clear, which gives the bus back to the Z80.
    mem68k_store<u8>(0xA11100, 0xFE);
    EXPECT_TRUE(cpuz80_active);
}

TEST_F(MemoryMap, TheZ80sResetLineResetsTheFmChipToo) {
    mem68k_store<u16>(0xA11200, 0x0300);
    EXPECT_FALSE(cpuz80_resetting);

    // Timer A at its shortest, set up from both sides.
    mem68k_store<u8>(0xA04000, 0x24);
    mem68k_store<u8>(0xA04001, 0xFF);
    z80_store(0x4000, 0x27);
    z80_store(0x4001, 0x05);
    machine.run(1);
    EXPECT_EQ(mem68k_fetch<u8>(0xA04002), 1);
    EXPECT_EQ(z80_fetch(0x4001), 1);
    EXPECT_EQ(mem68k_fetch<u8>(0xA04004), 0);

    mem68k_store<u8>(0xA11200, 0xFE);
    EXPECT_TRUE(cpuz80_resetting);
    // The timer's flag, seen above as 1, is gone after the reset.
    EXPECT_EQ(mem68k_fetch<u8>(0xA04000), 0);
}

TEST_F(MemoryMap, BothProcessorsShiftTheSameBankRegister) {
    mem68k_store<u8>(0xA06000, 0x01);
    mem68k_store<u16>(0xA06000, 0x0001);
    mem68k_store<u8>(0xA06001, 0x01);
    mem68k_store<u32>(0xA06000, 0x01010101);
    mem68k_store<u16>(0xA06000, 0x0100);
    z80_store(0x6000, 0x01);
    // The byte at the odd address and the long shift nothing in. The others bring 1, 0, 1, 1, the
    // newest at bit 23, so bits 23 to 20 read 1101.
    EXPECT_EQ(cpuz80_bank, 0xD00000U);

    set_z80_bank(0xFF8000);
    z80_store(0xFFFF, 0x42);
    // The Z80's window begins at 0x8000, so 0xFFFF is 0xFF8000 + 0x7FFF = 0xFFFFFF.
    EXPECT_EQ(cpu68k_ram[0xFFFF], 0x42);
    set_z80_bank(0);
    EXPECT_EQ(z80_fetch(0x8201), 0xFE);
}

TEST_F(MemoryMap, TheVdpPortsTakeEveryWidth) {
    mem68k_store<u16>(0xC00006, 0x8F02);     // an increment of 2
    mem68k_store<u32>(0xC00004, 0x40000000); // write the video RAM from 0
    mem68k_store<u32>(0xC00000, 0x11223344);
    mem68k_store<u32>(0xC00002, 0xDEADDEAD); // a long is heard at the first word alone
    mem68k_store<u16>(0xC00002, 0x5566);
    mem68k_store<u8>(0xC00001, 0x77);
    // The byte 0x77 was written as a whole word, with both halves the same.
    EXPECT_EQ(Bytes(&vdp_vram[0], &vdp_vram[9]), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x77, 0}));

    mem68k_store<u32>(0xC00004, 0); // read it from 0
    EXPECT_EQ(mem68k_fetch<u32>(0xC00000), 0x11223344U);
    EXPECT_EQ(mem68k_fetch<u8>(0xC00001), 0x66);
    EXPECT_EQ(mem68k_fetch<u8>(0xC00000), 0x77) << "a byte read moves on by a whole word";
    EXPECT_EQ(mem68k_fetch<u16>(0xC00006), 0x0200);
    EXPECT_EQ(mem68k_fetch<u32>(0xC00004), 0U);
    EXPECT_EQ(mem68k_fetch<u16>(0xC0000A), 0);
}

TEST_F(MemoryMap, TheLineCounterCountsBackFromThePictureAndIsEvenWhenInterlaced) {
    vdp_line = 5;
    EXPECT_EQ(mem68k_fetch<u8>(0xC00008), 0xF2);
    vdp_event = line_event_hdisplay;
    EXPECT_EQ(mem68k_fetch<u8>(0xC00008), 0xF3);
    vdp_reg[12] = 0x02;
    EXPECT_EQ(mem68k_fetch<u8>(0xC00008), 0xF2);
}

TEST_F(MemoryMap, ThePsgHearsBytesAtItsOneAddressOnEachBus) {
    constexpr u8 loudest = 0x90;
    constexpr u8 silent = 0x9F;
    mem68k_store<u8>(0xC00011, 0x80); // a tone on the first channel
    mem68k_store<u8>(0xC00011, 0x08);
    // Neither a word nor the even address reaches the chip, so the channel stays silent with its
    // tone set.
    mem68k_store<u16>(0xC00010, make_word(loudest, loudest));
    z80_store(0x7F10, loudest);
    EXPECT_FALSE(is_sounding());

    z80_store(0x7F11, loudest);
    EXPECT_TRUE(is_sounding());
    mem68k_store<u8>(0xC00011, silent);
    EXPECT_FALSE(is_sounding());
}

} // namespace
