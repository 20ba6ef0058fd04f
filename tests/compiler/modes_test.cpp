// The fast execution modes on the whole machine, with the standard interpreter as the measure.
#include "compiler/compile_stubs.h"
#include "compiler/reg68kevent.h"
#include "core/state.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "cpu68k/working_state.h"
#include "support/machine.h"
#include "support/tiny_cartridge.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// All that a run leaves behind.
struct Ending {
    Bytes saved_state;
    cpu68k_regfile registers;
    std::array<int, 4> time;
    std::vector<u32> pictures; // a fingerprint for each field
    u32 sound;
};

using Loop = std::function<void()>;

// Runs a cartridge on a new machine for a number of fields and gathers what can be compared
// afterwards. An empty `loop` leaves the choice of execution mode to the machine.
Ending run(const std::filesystem::path& image, int fields, const Loop& loop = {}) {
    Ending ending{};
    Machine machine(image);
    machine.on_field = [&] { ending.pictures.push_back(fingerprint(machine.picture)); };
    loop ? machine.run(fields, loop) : machine.run(fields);

    ending.sound = fingerprint(machine.left);
    ending.registers = regs;
    // These tell where in the frame the run stopped, so a mode that overshoots by a few clocks is
    // caught even when its registers agree.
    ending.time = {cpu68k_frames, vdp_line, cpu68k_clocks, vdp_nextevent};
    const ScratchFolder folder;
    EXPECT_EQ(state_save(1), 0);
    // The file is compared as raw bytes, which brings in whatever the save holds beyond the
    // registers and the counters.
    ending.saved_state = read_file(vel_leafname + ".vs1");
    return ending;
}

// Both runs start from a machine of their own, so nothing carries over from the standard run to
// the one under test.
void expect_same_as_standard(const std::filesystem::path& image, int fields, const Loop& loop) {
    const Ending expected = run(image, fields);
    const Ending found = run(image, fields, loop);
    EXPECT_EQ(found.registers, expected.registers);
    EXPECT_EQ(found.time, expected.time);
    EXPECT_EQ(found.pictures, expected.pictures);
    EXPECT_EQ(found.sound, expected.sound);
    // A plain truth test keeps a failure from printing the contents of both files.
    EXPECT_TRUE(found.saved_state == expected.saved_state);
}

void interpret() {
    event_init_interpreter();
    event_go_interpreter();
}

Loop compile_into(std::size_t buffer_bytes) {
    // The size is captured by value, because the loop runs after this function has returned.
    return [buffer_bytes] {
        event_init_compiler(buffer_bytes);
        EXPECT_TRUE(event_go_compiler());
    };
}

// The name picks the image and also becomes the end of the test's name, so it has to be unique and
// made of letters, digits and underscores.
struct Cartridge {
    const char* name;
    int fields;

    std::filesystem::path image() const { return std::string_view(name) == "demo" ? DEMO_IMAGE : test_cartridge(name); }
};

class Modes : public testing::TestWithParam<Cartridge> {};

INSTANTIATE_TEST_SUITE_P(On, Modes,
                         testing::Values(Cartridge{"demo", 120}, Cartridge{"awkward", 40}, Cartridge{"bank_window", 8},
                                         Cartridge{"dma", 20}, Cartridge{"interrupts", 8}, Cartridge{"meddling", 8},
                                         Cartridge{"pads", 4}, Cartridge{"stack_on_port", 8}, Cartridge{"timing", 8}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(Modes, AgreeStateForState) {
    const Cartridge& cartridge = GetParam();
    expect_same_as_standard(cartridge.image(), cartridge.fields, interpret);
    if (event_compiler_available()) {
        expect_same_as_standard(cartridge.image(), cartridge.fields, compile_into(compile_buffer_bytes));
        // This buffer fills again and again, and cannot hold the longer blocks at all.
        expect_same_as_standard(cartridge.image(), cartridge.fields, compile_into(2048));
    }
}

// Fields end in the middle of a stall, with an interrupt held back, in an idle loop and at a STOP.
TEST(FastModes, StopWhereTheStandardInterpreterDoes) {
    // Each length is a run from the start, so the state is compared at every one of the five field
    // ends and not just at the last.
    for (int fields = 1; fields <= 5; ++fields) {
        SCOPED_TRACE(fields);
        expect_same_as_standard(test_cartridge("awkward"), fields, interpret);
        if (event_compiler_available()) {
            expect_same_as_standard(test_cartridge("awkward"), fields, compile_into(compile_buffer_bytes));
        }
    }
}

// The catch-up spends a STOP's wait itself, slice by slice, and returns to translated code only once an
// interrupt has ended it.
TEST(CompiledMode, WaitsOutAStopInItsCatchUp) {
    Machine machine(test_cartridge("interrupts"));
    machine.run(2);
    ASSERT_EQ(regs.stop, 1) << "the field ends while the 68000 waits";
    // Calls the catch-up directly, with no translated block around it, so only the catch-up can
    // have ended the STOP.
    machine.run(1, [] {
        const WorkingState state;
        event_compiler_catchup();
    });
    EXPECT_EQ(regs.stop, 0);
    // The 68000 raises its mask to the level of the interrupt it takes, which is 4 here.
    EXPECT_EQ(regs.sr & sr_interrupt_mask, 4 << sr_interrupt_shift) << "in the horizontal interrupt's handler";
    EXPECT_EQ(cpu68k_frames, 2);
    EXPECT_GT(vdp_nextevent, 0);
}

TEST(CompiledMode, FailsWithoutMemoryForItsBuffer) {
    testing::internal::CaptureStdout();
    // Dividing before multiplying keeps the product from wrapping. The result is about fifteen
    // sixteenths of the address range, more than an allocation can get.
    event_init_compiler(std::numeric_limits<std::size_t>::max() / 16 * 15);
    EXPECT_FALSE(event_go_compiler());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "memory allocation failed\n");
}

TEST(CompiledMode, FailsWhenThePcLeavesTheCartridgeAndTheWorkRam) {
    if (!event_compiler_available()) {
        GTEST_SKIP() << "needs a PowerPC host";
    }
    Machine machine(tiny_cartridge({0x70FF, 0x4EF9, 0x0040, 0x0000})); // moveq #-1,d0; jmp 0x400000
    testing::internal::CaptureStdout();
    machine.run(1, [] {
        event_init_compiler();
        EXPECT_FALSE(event_go_compiler());
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "go\nbad\nexit\n");
    EXPECT_EQ(regs.pc, 0x400000);
    // The moveq of -1 leaves N set on top of 0x2700, which is supervisor state with all maskable
    // interrupts held back.
    EXPECT_EQ(regs.sr, 0x2700 | sr_negative);
}

TEST(CompiledMode, RunsOneBlockForAnOddPcAndItsEvenNeighbour) {
    if (!event_compiler_available()) {
        GTEST_SKIP() << "needs a PowerPC host";
    }
    Machine machine(tiny_cartridge({
        0x6105,                 // bsr.s 0x207
        0x6102,                 // bsr.s 0x206
        0x60FE,                 // bra.s .
        0x0052, 0x404E, 0x7500, // from 0x207: addq.w #1,d0; rts
    }));
    machine.run(1, compile_into(compile_buffer_bytes));
    // Each call adds 1, the one to 0x206 as well. Decoded from 0x206 itself, the words would start
    // with 0x0052 and would not be the addq.
    EXPECT_EQ(regs.regs[0], 2);
    EXPECT_EQ(regs.pc, 0x204);
}

} // namespace
