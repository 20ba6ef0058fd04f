// dorvalisk-lite as a shell sees it: what it prints and how it ends.
#include "programs/process.h"

#include "support/tiny_cartridge.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

#ifdef __powerpc__
// A constant and not an #ifdef around the tests, so that the tests for both kinds of host are
// compiled everywhere and the unsuitable ones are skipped at run time.
constexpr bool compiled_mode_available = true;
#else
constexpr bool compiled_mode_available = false;
#endif

const std::string standard_banner = "STANDARD INTERPRETER\n";

class Lite : public testing::Test {
protected:
    // `folder` is a member, so it already exists when this body writes the file.
    Lite() { write_file("idle.bin", tiny_cartridge()); }

    static Command lite(const Command& arguments) { return program("dorvalisk-lite", arguments); }

    // Lets some twenty fields pass first, so that audio is playing when `last` is reached at 0x20A.
    static void write_cartridge_ending_in(const std::vector<u16>& last) {
        // These five words take ten bytes, so with the code starting at 0x200 `last` lands at
        // 0x20A. A change in their number moves the address that the expected messages contain.
        // The loop runs 0x20000 times: the branch's displacement 0xFC is -4, counted from the end
        // of the branch, which leads back to the subq.
        std::vector<u16> code{
            0x203C, 0x0002, 0x0000, // move.l #$20000,d0
            0x5380, 0x66FC,         // subq.l #1,d0; bne.s *-2
        };
        code.insert(code.end(), last.begin(), last.end());
        write_file("ending.bin", tiny_cartridge(code));
    }

    ScratchFolder folder;
};

// No arguments at all count as asking for the usage. FRAMESKIP without its value does not, though
// the same text goes to standard output.
TEST_F(Lite, UsageIsASuccessOnlyWhenItWasAskedFor) {
    for (const auto& [arguments, status] :
         std::vector<std::pair<Command, int>>{{{}, 0}, {{"--help"}, 0}, {{"idle.bin", "FRAMESKIP"}, 1}}) {
        const Outcome outcome = run(lite(arguments), unattended);
        EXPECT_EQ(outcome.status, status);
        EXPECT_TRUE(outcome.output.starts_with("\nDorvalisk v0.35 (051107)\n\nusage: ")) << outcome.output;
    }
}

// Nothing may reach standard output, not even the banner. The FREQ case uses a valid cartridge, so
// that the option alone is to blame.
TEST_F(Lite, BadInputGetsOneLineAndStatus1) {
    write_file("short.bin", Bytes(16));
    for (const auto& [arguments, line] : std::vector<std::pair<Command, std::string>>{
             {{"missing.bin"}, "Unable to stat file.\n"},
             {{"short.bin"}, "File is too small\n"},
             {{"idle.bin", "FREQ=96000"}, "FREQ must be from 4000 to 44100\n"},
         }) {
        EXPECT_EQ(run(lite(arguments), unattended), (Outcome{1, "", line}));
    }
}

TEST_F(Lite, AFatalReportAndIllegalEndWithStatus1WhileAudioPlays) {
    // This report is split: "ERROR: " follows the banner on standard output, while the details go
    // to standard error. The one for 0x4AFC below, the 68000's ILLEGAL instruction, goes to
    // standard output as a whole.
    write_cartridge_ending_in({0x4E7B});
    EXPECT_EQ(run(lite({"ending.bin"}), unattended),
              (Outcome{1, standard_banner + "ERROR: ", "Invalid instruction @ 0000020A [4E7B]\n"}));

    write_cartridge_ending_in({0x4AFC});
    EXPECT_EQ(run(lite({"ending.bin"}), unattended), (Outcome{1, standard_banner + "Illegal instruction @ 20a\n", ""}));
}

TEST_F(Lite, CtrlCEndsEveryExecutionModeWithStatus0) {
    for (const Command& arguments : std::vector<Command>{
             {"idle.bin"},
             {"idle.bin", "NOSOUND", "INTERPRETER"},
             {"idle.bin", "COMPILER"},
         }) {
        Process process(lite(arguments), unattended);
        // Output shows that the program is under way. A SIGINT that came before the program
        // handles it would kill the process, and the status would be -2 instead of 0.
        ASSERT_TRUE(eventually([&] { return !process.output().empty(); }));
        process.signal(SIGINT);
        const Outcome outcome = process.finish();
        EXPECT_EQ(outcome.status, 0) << outcome;
    }
}

TEST_F(Lite, WithoutAPowerPcCompilerSaysSoAndInterprets) {
    if (compiled_mode_available) {
        GTEST_SKIP() << "This host runs compiled mode.";
    }
    // SPEEDTEST lets the run end by itself, so no signal is needed here.
    const Outcome outcome = run(lite({"idle.bin", "COMPILER", "SPEEDTEST=null"}), unattended);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.output.starts_with("OPTIMIZED INTERPRETER\nTime: ")) << outcome;
    EXPECT_EQ(outcome.errors, "Compiled mode needs a 32-bit PowerPC host; the optimised interpreter runs instead\n");
}

TEST_F(Lite, ACompiledRunFailsIfItLeavesTheCartridgeAndTheRam) {
    if (!compiled_mode_available) {
        GTEST_SKIP() << "Compiled mode needs a PowerPC.";
    }
    const Outcome finished = run(lite({"idle.bin", "COMPILER", "SPEEDTEST=null"}));
    EXPECT_EQ(finished.status, 0);
    EXPECT_TRUE(finished.output.starts_with("OPTIMIZED COMPILER\ngo\nTime: ")) << finished;

    // The jump leads outside both the cartridge and the RAM. Compiled code then ends with status
    // 1, where the speed test above ends with 0.
    write_cartridge_ending_in({0x4EF9, 0x0080, 0x0000}); // jmp $800000
    EXPECT_EQ(run(lite({"ending.bin", "COMPILER"})), (Outcome{1, "OPTIMIZED COMPILER\ngo\nbad\nexit\n", ""}));
}

} // namespace
