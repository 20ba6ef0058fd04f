// The control and data ports, and DMA.
#include "cpu68k/cpu68k.h"
#include "scene.h"
#include "support/files.h"

#include <algorithm>

namespace {

// Bit 0 is set in the write codes and clear in the read codes, and the DMA bit can be added to
// either.
enum Code { vram_read = 0, vram_write = 1, cram_write = 3, vsram_read = 4, vsram_write = 5, cram_read = 8 };

// Added to a code, asks for DMA.
constexpr int dma = 0x20;

// Values of register 23.
constexpr int from_work_ram = 0x7F;
// For a fill or a copy, set_up_dma puts these in register 23, which holds the source's bank in a
// transfer.
constexpr int fill = 0x80;
constexpr int copy = 0xC0;

// The mask lets a caller pass a whole word and get its low byte, as set_up_dma does.
void set_register(int number, int value) {
    vdp_storectrl(0x8000 | number << 8 | (value & 0xFF));
}

// Splits both arguments over two control words. Code 5 with address 0xC123 gives 0x4123, which
// holds the code's low two bits and the address's low 14, and then 0x0013, which holds the rest of
// each.
void command(int code, int address) {
    vdp_storectrl((code & 3) << 14 | (address & 0x3FFF));
    vdp_storectrl((code & ~3) << 2 | address >> 14);
}

// Length and source go out low byte first. A transfer counts both in words, a copy in bytes.
// Nothing starts until a command with the DMA bit follows.
void set_up_dma(int mode, int source, int length) {
    set_register(19, length);
    set_register(20, length >> 8);
    set_register(21, source);
    set_register(22, source >> 8);
    set_register(23, mode);
}

Bytes part(std::span<const u8> memory, int from, int count) {
    return {memory.begin() + from, memory.begin() + from + count};
}

// The chip counts in these registers while it works, so afterwards they show the length left and
// the next source.
Bytes dma_length_and_source() {
    return part(vdp_reg, 19, 4);
}

class VdpPorts : public VdpTest {
protected:
    VdpPorts() {
        // Bit 4 of register 1 enables DMA. Without it the commands below would start nothing.
        set_register(1, 0x10);
        // The address advances by 2 after each data port access, unless a test sets another step.
        set_register(15, 2);
        on_stall = [this](int bytes) { stalls.push_back(bytes); };
    }

    std::vector<int> stalls;
};

// Register 24 is the last that exists. A write to it resets the code to 0 but leaves the address,
// while a write to register 25 changes neither registers nor code.
TEST_F(VdpPorts, RegisterWriteClearsTheCodeUnlessTheRegisterDoesNotExist) {
    command(vsram_write, 0xC123);
    const auto before = vdp_reg;
    set_register(25, 0x44);
    EXPECT_EQ(vdp_reg, before);
    EXPECT_EQ(vdp_code, vsram_write);

    set_register(24, 0x44);
    EXPECT_EQ(vdp_reg[24], 0x44);
    EXPECT_EQ(vdp_code, vram_read);
    EXPECT_EQ(vdp_address, 0xC123);
}

TEST_F(VdpPorts, VideoRamSwapsTheBytesWrittenAtAnOddAddressAndWraps) {
    // With a step of 3 the second word goes to 0x10001, which wraps to the odd address 1. Its
    // bytes land swapped in the pair at 0 and 1.
    set_register(15, 3);
    command(vram_write, 0xFFFE);
    vdp_storedata(0x1234);
    vdp_storedata(0x5678);
    EXPECT_EQ(part(vdp_vram, 0xFFFE, 2), Bytes({0x12, 0x34}));
    EXPECT_EQ(part(vdp_vram, 0, 3), Bytes({0x78, 0x56, 0}));

    command(vram_read, 0xFFFE);
    EXPECT_EQ(vdp_fetchdata(), 0x1234);
    // A read does not swap back: address 1 gives the pair at 0 as it lies in memory.
    EXPECT_EQ(vdp_fetchdata(), 0x7856);
}

TEST_F(VdpPorts, ColourRamRepeatsAndFlagsWhatWasWritten) {
    vdp_cramf.fill(0);
    // Colour RAM repeats every 0x80 bytes and bit 0 is ignored, so 0x187 means byte 6, which is
    // colour 3.
    command(cram_write, 0x187);
    vdp_storedata(0x0A62);
    EXPECT_EQ(vdp_cramf[3], 1);
    EXPECT_EQ(std::ranges::count(vdp_cramf, 1), 1);
    const VdpColour colour = vdp_colour(3);
    // Each component is three bits above an unused one: in 0x0A62, blue A gives 5, green 6 gives 3
    // and red 2 gives 1.
    EXPECT_EQ(std::vector({colour.red, colour.green, colour.blue}), std::vector<u32>({1, 3, 5}));

    command(cram_read, 6);
    EXPECT_EQ(vdp_fetchdata(), 0x0A62);
}

TEST_F(VdpPorts, ScrollRamHasAGapAfterItsFortyWords) {
    // Steps of 0x19 from 0x4E visit the last real word, then 0x67 in the gap, where writes are
    // lost and reads give 0, and then 0x80, which wraps to 0.
    set_register(15, 0x19);
    command(vsram_write, 0x4E);
    for (const u16 word : {0x1122, 0x3344, 0x5566}) {
        vdp_storedata(word);
    }
    command(vsram_read, 0x4E);
    for (const u16 word : {0x1122, 0, 0x5566}) {
        EXPECT_EQ(vdp_fetchdata(), word);
    }
    EXPECT_EQ(part(vdp_vsram, 0, 2), Bytes({0x55, 0x66}));

    command(vsram_write, 0x50);
    vdp_storedata(0x7788);
    command(vsram_read, 0x50);
    EXPECT_EQ(vdp_fetchdata(), 0);
}

TEST_F(VdpPorts, AccessAgainstTheCodeOnlyAdvancesTheAddress) {
    vdp_vram.fill(0xEE);
    command(vram_read, 0);
    vdp_storedata(0x1234);
    EXPECT_EQ(vdp_vram[0], 0xEE);
    EXPECT_EQ(vdp_address, 2);

    command(vram_write, 0);
    EXPECT_EQ(vdp_fetchdata(), 0);
    EXPECT_EQ(vdp_address, 2);
}

TEST_F(VdpPorts, HalfACommandIsFinishedByTheDataPortAndDroppedByAStatusRead) {
    command(vram_read, 0x8000);
    // This first half sets the low code bits to a write and the low address bits to 0x10. The
    // upper address bits remain from the last command, hence 0x8010.
    vdp_storectrl(0x4010);
    vdp_storedata(0xABCD);
    EXPECT_EQ(part(vdp_vram, 0x8010, 2), Bytes({0xAB, 0xCD}));
    vdp_storectrl(0x0010);
    EXPECT_EQ(vdp_fetchdata(), 0xABCD);

    vdp_storectrl(0x4020);
    // Without this read the register write below would be taken as the second half of the command.
    vdp_status();
    set_register(7, 0x21);
    EXPECT_EQ(vdp_reg[7], 0x21);
    EXPECT_EQ(vdp_address, 0x8012);
}

TEST_F(VdpPorts, TransferIsCompleteAndBusyWhileItStalls) {
    std::ranges::copy(Bytes({1, 2}), &cpu68k_ram[0xFFFE]);
    std::ranges::copy(Bytes({3, 4}), &cpu68k_ram[0]);
    // The checks run inside the stall, so they see the data moved and the registers updated while
    // the busy flag is still set.
    on_stall = [this](int bytes) {
        stalls.push_back(bytes);
        EXPECT_EQ(part(vdp_vram, 0x100, 5), Bytes({2, 1, 4, 3, 0}));
        EXPECT_EQ(dma_length_and_source(), Bytes({0, 0, 0x01, 0x80}));
        EXPECT_EQ(vdp_dmabusy, 1);
    };
    // Word 0x7FFF is byte 0xFFFE of work RAM, so the second word wraps to byte 0. The odd target
    // swaps the bytes of each word.
    set_up_dma(from_work_ram, 0x7FFF, 2);
    command(vram_write | dma, 0x101);
    EXPECT_EQ(stalls, std::vector({4}));
    EXPECT_EQ(vdp_dmabusy, 0);
    EXPECT_EQ(vdp_address, 0x105);
}

TEST_F(VdpPorts, TransferFromTheCartridgeStaysInItsBankAndReadsZeroBeyondTheImage) {
    Bytes image(0x20003, 0xEE);
    std::ranges::copy(Bytes({1, 2, 3}), &image[0x20000]);
    cpu68k_rom = image.data();
    cpu68k_romlen = image.size();

    vdp_cramf.fill(0);
    // Bank 1 starts at 0x20000 and the first word is read from its end, 0x3FFFE, past the image.
    // The source then wraps to 0x20000 and finds 1, 2, 3 and zeros.
    set_up_dma(1, 0xFFFF, 4);
    command(cram_write | dma, 2);
    EXPECT_EQ(part(vdp_cram, 2, 8), Bytes({0, 0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(part(vdp_cramf, 0, 6), Bytes({0, 1, 1, 1, 1, 0}));

    set_up_dma(0, 0, 3);
    command(vsram_write | dma, 0x4E);
    EXPECT_EQ(part(vdp_vsram, 0x4D, 3), Bytes({0, 0xEE, 0xEE}));
    // Colour and scroll RAM cost one byte of stall per word, even for the two words that fall in
    // the scroll RAM's gap.
    EXPECT_EQ(stalls, std::vector({4, 3}));

    // The pointer is global and must not outlive the local image.
    cpu68k_rom = nullptr;
    cpu68k_romlen = 0;
}

TEST_F(VdpPorts, TransferNeedsDmaEnabledAWriteCodeAndALength) {
    cpu68k_ram.fill(0xEE);
    set_up_dma(from_work_ram, 0, 4);
    command(vram_read | dma, 0);
    EXPECT_EQ(vdp_dmabusy, 0);
    set_register(1, 0);
    command(vram_write | dma, 0);
    EXPECT_EQ(dma_length_and_source(), Bytes({4, 0, 0, 0}));
    EXPECT_TRUE(stalls.empty());

    set_register(1, 0x10);
    set_up_dma(from_work_ram, 0, 0);
    command(vram_write | dma, 0);
    EXPECT_EQ(vdp_vram[0], 0);
}

TEST_F(VdpPorts, FillWaitsForItsValueAndStaysBusy) {
    set_up_dma(fill, 0, 4);
    command(vram_write | dma, 0);
    EXPECT_EQ(vdp_dmabusy, 1);
    EXPECT_EQ(vdp_dmabytes, 0);

    // The word itself is stored first, at 0. The fill then goes on from address 2 with the high
    // byte, writing to the other byte of each pair: 3, 5, 7 and 9.
    vdp_storedata(0xAB01);
    EXPECT_EQ(part(vdp_vram, 0, 12), Bytes({0xAB, 1, 0, 0xAB, 0, 0xAB, 0, 0xAB, 0, 0xAB, 0, 0}));
    EXPECT_EQ(dma_length_and_source(), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(vdp_dmabytes, 5);
    EXPECT_EQ(vdp_dmabusy, 1);
}

TEST_F(VdpPorts, CopyMovesBytesAndTakesALengthOfZeroForEverything) {
    vdp_vram[0xFFFF] = 1;
    vdp_vram[0] = 2;
    // The source wraps from 0xFFFF to 0, and the target advances by the step of 2, leaving gaps.
    // Each byte copied counts as two in vdp_dmabytes.
    set_up_dma(copy, 0xFFFF, 2);
    command(vram_read | dma, 0x100);
    EXPECT_EQ(part(vdp_vram, 0x100, 4), Bytes({1, 0, 2, 0}));
    EXPECT_EQ(dma_length_and_source(), Bytes({0, 0, 1, 0}));
    EXPECT_EQ(vdp_dmabytes, 4);
    EXPECT_EQ(vdp_dmabusy, 1);

    set_register(15, 1);
    set_up_dma(copy, 0, 0);
    // The target runs one byte ahead of the source, so the 2 at address 0 is carried through the
    // whole memory. The last byte wraps round to address 0.
    command(vram_read | dma, 1);
    EXPECT_EQ(std::ranges::count(vdp_vram, 2), 0x10000);
    EXPECT_EQ(vdp_dmabytes, 0x20000);
}

TEST_F(VdpPorts, AFloodOfCopiesIsCutOffUntilTheNextField) {
    const auto copies_a_byte = [] {
        // Makes the two bytes differ, even when the sum wraps to 0, so they can be equal
        // afterwards only if the copy ran.
        vdp_vram[0] = vdp_vram[1] + 1;
        set_up_dma(copy, 0, 1);
        command(vram_read | dma, 1);
        return vdp_vram[1] == vdp_vram[0];
    };
    const auto copy_everything = [](int times) {
        // Set up once for the whole loop: a finished copy leaves the length at 0, which asks for
        // 65536 bytes again, and the source back where it began.
        set_up_dma(copy, 0, 0);
        for (int i = 0; i < times; ++i) {
            command(vram_read | dma, 0);
        }
    };
    // The cut-off comes with the 256th full copy in a field; after 255 a further byte still gets
    // through.
    copy_everything(255);
    EXPECT_TRUE(copies_a_byte());
    copy_everything(1);
    EXPECT_FALSE(copies_a_byte());
    EXPECT_GT(vdp_dmabytes, 0) << "or the VDP would stay busy for good";
    vdp_endfield();
    EXPECT_TRUE(copies_a_byte());
}

} // namespace
