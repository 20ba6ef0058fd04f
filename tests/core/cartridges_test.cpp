// The programs of tests/cartridges, run on the whole machine.
#include "core/mem68k.h"
#include "cpu68k/cpu68k.h"
#include "sound/velsound.h"
#include "support/machine.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The cartridge programs leave their findings at the start of the work RAM. This returns a copy,
// which a later run of the machine leaves alone.
Bytes results(std::size_t count) {
    return {cpu68k_ram.begin(), cpu68k_ram.begin() + count};
}

u16 result_word(std::size_t offset) {
    return make_word(cpu68k_ram[offset], cpu68k_ram[offset + 1]);
}

// Overwrites the three region letters of the header, so that Europe is the one region left and the
// loader chooses PAL. The string_view keeps the literal's closing zero out of the copy.
Bytes for_europe(const std::string& name) {
    Bytes image = read_file(test_cartridge(name));
    std::ranges::copy(std::string_view("E  "), &image[0x1F0]);
    return image;
}

TEST(Cartridges, InterruptsComeOnTheirLinesInBothRegions) {
    const Bytes one_field = {4, 31, 4, 63, 4, 95, 4, 127, 4, 159, 4, 191, 4, 223, 6, 224};
    Bytes expected = one_field;
    expected.insert(expected.end(), one_field.begin(), one_field.end());
    // A third field's records would put a 4 here, so the zero shows that two fields were recorded
    // and no more.
    expected.push_back(0);

    for (const Bytes& image : {read_file(test_cartridge("interrupts")), for_europe("interrupts")}) {
        Machine machine(image);
        machine.run(3);
        EXPECT_EQ(results(expected.size()), expected) << vdp_totlines << " lines";
    }
}

TEST(Cartridges, OnlyATransferStallsButFillAndCopyKeepTheVdpBusy) {
    Machine machine(test_cartridge("dma"));
    machine.run(5);

    // At 205 bytes a line from line 224: 2050 bytes each for the transfer and the fill, twice 2050 for the copy.
    // The copy outlasts the field, whose last line is 242, and the next begins at 237.
    EXPECT_EQ(results(6), (Bytes{234, 234, 224, 234, 224, 238}));

    // The last word of 2050 bytes lies at 2048. It is word 1024 counted from 0, and holds that
    // number.
    EXPECT_EQ(make_word(vdp_vram[2048], vdp_vram[2049]), 1024);
    // The exact count over the whole 8 KB catches a fill that stops early as well as one that runs
    // on.
    EXPECT_EQ(std::count(&vdp_vram[0x2000], &vdp_vram[0x4000], 0x55), 2050);
    EXPECT_TRUE(std::equal(&vdp_vram[0], &vdp_vram[2050], &vdp_vram[0x4000]));
    EXPECT_EQ(Bytes(&vdp_cram[0], &vdp_cram[4]), (Bytes{0x00, 0x0E, 0x0E, 0x00}));
}

TEST(Cartridges, FieldsKeepTheirLinesAndSamplesWhileStallsLieAcrossThem) {
    Machine machine(test_cartridge("dma"));
    machine.run(6);
    std::vector<int> lines;
    std::vector<std::size_t> field_lengths;
    machine.on_line = [&](int line) { lines.push_back(line); };
    // Takes the lines gathered so far and leaves the list empty for the next field.
    machine.on_field = [&] { field_lengths.push_back(std::exchange(lines, {}).size()); };
    const int transfers = result_word(6);
    machine.run(4);

    EXPECT_GT(result_word(6), transfers);
    ASSERT_GE(field_lengths.size(), 4U);
    // The first length is left out, so that the three compared belong to fields watched from their
    // first line.
    EXPECT_EQ(std::vector(&field_lengths[1], &field_lengths[3] + 1), std::vector<std::size_t>(3, 262));
    EXPECT_EQ(machine.left.size(), static_cast<std::size_t>(cpu68k_frames) * sound_sampsperfield);
}

TEST(Cartridges, EachButtonPullsItsOwnPinLow) {
    struct Case {
        bool mem68k_padstate::*button;
        u8 th_high;
        u8 th_low;
    };
    constexpr u8 released_high = 0x7F;
    constexpr u8 released_low = 0x33;
    Machine machine(test_cartridge("pads"));
    // A pressed button clears its bit: up turns 0x7F into 0x7E and 0x33 into 0x32. Left, right, B
    // and C show only in the first reading, A and start only in the second, where start turns 0x33
    // into 0x13.
    for (const Case& test : std::initializer_list<Case>{
             {&mem68k_padstate::up, 0x7E, 0x32},
             {&mem68k_padstate::down, 0x7D, 0x31},
             {&mem68k_padstate::left, 0x7B, 0x33},
             {&mem68k_padstate::right, 0x77, 0x33},
             {&mem68k_padstate::b, 0x6F, 0x33},
             {&mem68k_padstate::c, 0x5F, 0x33},
             {&mem68k_padstate::a, 0x7F, 0x23},
             {&mem68k_padstate::start, 0x7F, 0x13},
         }) {
        mem68k_cont = {};
        mem68k_cont[0].*test.button = true;
        machine.run(1);
        EXPECT_EQ(results(4), (Bytes{test.th_high, test.th_low, released_high, released_low}));
        // With the button moved to the other pad, the two pairs of readings must change places.
        std::swap(mem68k_cont[0], mem68k_cont[1]);
        machine.run(1);
        EXPECT_EQ(results(4), (Bytes{released_high, released_low, test.th_high, test.th_low}));
    }
}

TEST(Cartridges, TheRegionShowsInVersionStatusLinesAndSamples) {
    {
        Machine ntsc(test_cartridge("timing"));
        ntsc.run(3);
        EXPECT_EQ(results(2), (Bytes{0xA0, 0x00}));
        EXPECT_EQ(result_word(2), 262);
        // 367 samples at 60 fields a second make 22020 a second; the 441 of PAL at 50 fields make
        // 22050.
        EXPECT_EQ(ntsc.left.size(), 3U * 367);
    }
    // The first machine is gone by now, as its block has ended. Both work on the same global state
    // of the core, such as cpu68k_ram.
    Machine pal(for_europe("timing"));
    pal.run(3);
    EXPECT_EQ(results(2), (Bytes{0xE0, 0x01}));
    EXPECT_EQ(result_word(2), 312);
    EXPECT_EQ(pal.left.size(), 3U * 441);
}

TEST(Cartridges, TheHvCounterSweepsEachLineAndStepsInItsBlank) {
    Machine machine(test_cartridge("timing"));
    machine.run(3);

    int lines = 0;
    for (int i = 1; i < 64; ++i) {
        const u16 before = result_word(2 + 2 * i);
        const u16 now = result_word(4 + 2 * i);
        // The low byte, the horizontal count, jumps from 182 to 228 in the blank, and there the
        // high byte goes up by one. Later the low byte wraps to a small value with no step of the
        // line.
        const bool entered_blank = low_byte(before) <= 182 && low_byte(now) >= 228;
        const bool left_blank = low_byte(before) >= 228 && low_byte(now) <= 182;
        EXPECT_EQ(high_byte(now), high_byte(before) + (entered_blank ? 1 : 0)) << "reading " << i;
        EXPECT_TRUE(left_blank || low_byte(now) > low_byte(before)) << "reading " << i;
        lines += left_blank ? 1 : 0;
    }
    // Without a few wraps among the 64 readings, the checks above would have shown little.
    EXPECT_GE(lines, 3);
}

TEST(Cartridges, TheZ80PlaysFromTheRomThroughItsWindow) {
    Machine machine(test_cartridge("bank_window"));
    machine.draw = false;
    machine.run(32);
    EXPECT_EQ(cpu68k_ram[0], 0x5A);

    // 30 of the 32 fields are half a second; the first two, in which the sound starts, are left
    // out.
    const auto half_second = std::span(machine.left).last(30 * sound_sampsperfield);
    const auto mean = std::accumulate(half_second.begin(), half_second.end(), 0) / std::ssize(half_second);
    int periods = 0;
    for (std::size_t i = 1; i < half_second.size(); ++i) {
        // A rise through the mean happens once in each period of the wave.
        periods += half_second[i - 1] < mean && half_second[i] >= mean ? 1 : 0;
    }
    constexpr double z80_rate = 262 * 487 * 60 * 7 / 15.0;
    // The Z80 runs at 7/15 of the 68000's clock, about 3572632 Hz. A period of 56 * 64 = 3584
    // clocks gives about 997 Hz, and the count of half a second is doubled to match.
    EXPECT_NEAR(2 * periods, z80_rate / (56 * 64), 6);
    EXPECT_EQ(fingerprint(machine.left), 0x82AD56A9U); // the same on every host
}

TEST(Cartridges, AZ80ThatStartsTransfersAndResetsItselfUpsetsNothing) {
    Machine machine(test_cartridge("meddling"));
    int lines = 0;
    machine.on_line = [&](int) { ++lines; };
    machine.run(4);

    EXPECT_EQ(lines, 4 * 262);
    EXPECT_EQ(result_word(0), 4);
    EXPECT_EQ(cpuz80_ram[0x1000], 5);
    EXPECT_NE(vdp_reg[22], 0) << "the transfers should have moved their source on";
}

TEST(Cartridges, ATransferStartedByAnInterruptsOwnStackUpsetsNothing) {
    Machine machine(test_cartridge("stack_on_port"));
    int lines = 0;
    machine.on_line = [&](int) { ++lines; };
    machine.run(3);

    EXPECT_EQ(lines, 3 * 262);
    EXPECT_EQ(result_word(0), 3);
    // Shows that a transfer did reach the video RAM; the two counts alone would also hold without
    // one.
    EXPECT_EQ(vdp_vram[0x100], 'S');
}

} // namespace
