/*
 * Takes screenshots from the global picture buffer and checks the file that comes of it: its
 * bytes, its name, and what is said and left behind on failure. shoot() points the global settings
 * at a cartridge, writes the shot and returns the error text. The files go into a scratch folder
 * that each test gets afresh.
 */
#include "ui-compact/pcx.h"

#include "amiga/cli-amiga.h"
#include "support/files.h"
#include "ui-compact/ui-amiga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class Pcx : public testing::Test {
protected:
    // Returns what went to the error stream.
    static std::string shoot(const std::string& cartridge, bool reverie = false) {
        cli_amiga.file = cartridge;
        cli_amiga.reverie = reverie;
        testing::internal::CaptureStderr();
        write_pcx();
        return testing::internal::GetCapturedStderr();
    }

    ScratchFolder folder;
};

void append(Bytes& file, const Bytes& bytes, int times = 1) {
    for (int n = 0; n < times; ++n) {
        std::ranges::copy(bytes, std::back_inserter(file));
    }
}

TEST_F(Pcx, HasTheHeaderRunsThatStayInTheirRowAndThePalette) {
    for (ScreenRow& row : cmp_buf) {
        row.fill(5);
    }
    std::ranges::copy(Bytes{0xBF, 0xC0, 7, 7}, cmp_buf[0].begin());
    shoot("game.bin");

    Bytes expected{0x0A, 5, 1, 8, 0, 0, 0, 0, 0x3F, 1, 239, 0, 0x40, 1, 240, 0};
    expected.resize(65);
    append(expected, {1, 0x40, 1, 1, 0});
    expected.resize(128);
    // A byte from 0xC0 up announces a run of at most 63, so 0xBF can stand alone but a single 0xC0
    // needs the run mark 0xC1 before it. The other 316 pixels of the row are five runs of 63 and a
    // single 5.
    append(expected, {0xBF, 0xC1, 0xC0, 0xC2, 7});
    append(expected, {0xFF, 5}, 5);
    append(expected, {5});
    // 320 = 5 * 63 + 5. The runs start anew in each row although the colour goes on.
    append(expected, {0xFF, 5, 0xFF, 5, 0xFF, 5, 0xFF, 5, 0xFF, 5, 0xC5, 5}, 239);
    append(expected, {0x0C, 0, 0, 0, 0, 0, 74, 0, 0, 149, 0, 0, 224, 0, 32, 0});

    Bytes file = read_file("game.pcx");
    // Only five of the 256 palette entries are spelled out; the others are counted, three bytes
    // each.
    ASSERT_EQ(file.size(), expected.size() + 3 * (256 - 5));
    file.resize(expected.size());
    EXPECT_EQ(file, expected);
}

TEST_F(Pcx, IsNamedAfterTheCartridgeAndLiesInTheCurrentFolder) {
    for (const auto& [cartridge, name] :
         std::vector<std::pair<std::string, std::string>>{{"dh0:games/one.bin", "one.pcx"},
                                                          {"dh0:two.smd", "two.pcx"},
                                                          {"a.b.c", "a.b.pcx"},
                                                          {"/top.bin", "top.pcx"}}) {
        EXPECT_EQ(shoot(cartridge), "");
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
    std::filesystem::create_directory("Reverie:samples");
    shoot("games/game.bin", true);
    EXPECT_TRUE(std::filesystem::exists("Reverie:samples/game.smp"));
}

TEST_F(Pcx, AShotThatCannotBeWrittenSaysSoInOneLine) {
    EXPECT_EQ(shoot("game.bin", true), "Cannot write Reverie:samples/game.smp: No such file or directory\n");
    EXPECT_EQ(shoot("game"), "Cannot name a screenshot after game: it has no ending\n");
    // A dot in first place does not begin an ending.
    EXPECT_EQ(shoot(".game"), "Cannot name a screenshot after .game: it has no ending\n");
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(Pcx, AShotLeavesAFileThatTheUserMayNotWriteAsItWas) {
    write_file("game.pcx", Bytes{1, 2, 3});
    std::filesystem::permissions("game.pcx", std::filesystem::perms{0444});
    cli_amiga.file = "game.bin";
    testing::internal::CaptureStderr();
    // Root may write a file whatever its mode, so the shot is taken as another user.
    as_ordinary_user([] {
        write_pcx();
        return 0;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write game.pcx: Permission denied\n");
    EXPECT_EQ(read_file("game.pcx"), (Bytes{1, 2, 3}));
}

} // namespace
