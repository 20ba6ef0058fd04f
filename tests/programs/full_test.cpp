// How the full program fails to start.
#include "programs/process.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace {

// Each case must end with status 1, print nothing on standard output and give exactly this one
// line as its error. The last case has a whole cartridge, so only the option can be at fault.
TEST(FullProgram, SaysInOneLineWhyItCannotStart) {
    const ScratchFolder folder;
    write_file("short.bin", Bytes(100));
    const std::initializer_list<std::pair<Command, const char*>> cases = {
        {{"missing.bin"}, "Unable to stat file.\n"},
        {{"short.bin"}, "File is too small\n"},
        {{demo_cartridge(), "JOYPAD"}, "JOYPAD: no joystick is supported\n"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(run(program("dorvalisk", arguments), unattended), (Outcome{1, "", message}));
    }
}

} // namespace
