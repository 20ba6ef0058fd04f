/*
 * Feeds command lines to the argument parser and checks the global settings, exit status and
 * messages that come out. Valid lines are parsed in this process, one after another, and the
 * settings are summed up as text for comparison. Lines that end the program run in a child
 * process, with standard output sent to a file that the test reads afterwards.
 */
#include "amiga/cli-amiga.h"
#include "sound/velsound.h"
#include "support/files.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace {

// Splits at white space only, so an argument cannot contain a space. The pointers in argv refer to
// the strings in `words`, which must outlive the call.
void parse(const std::string& command_line) {
    std::istringstream stream("program " + command_line);
    const std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};
    std::vector<const char*> argv(words.size());
    std::transform(words.begin(), words.end(), argv.begin(), [](const std::string& word) { return word.c_str(); });
    // Set back here so that a FREQ from one case does not reach the next. The cases rely on
    // handle_arguments() to restore the other settings.
    sound_speed = 11025;
    handle_arguments(static_cast<int>(argv.size()), argv.data());
}

// Every setting that is not at its default.
std::string changed_settings() {
    // The names come in the order of the calls below, whatever the order of the options: REVERIE
    // REQ gives "requester reverie". A minus marks something that is on by default and has been
    // switched off.
    std::string text;
    const auto flag = [&](const char* name, bool changed) { text += changed ? name + std::string(" ") : ""; };
    const auto number = [&](const char* name, int value, int usual) {
        text += value != usual ? name + ("=" + std::to_string(value) + " ") : "";
    };
    flag("simple", ui_vdpsimple);
    flag("bob", ui_interlace == Interlace::bob);
    flag("weave", ui_interlace == Interlace::weave);
    flag("joypad", cli_amiga.joypad);
    flag("requester", cli_amiga.requester);
    flag("reverie", cli_amiga.reverie);
    flag("interpreter", cli_amiga.interpreter);
    flag("compiler", cli_amiga.compiler);
    flag("display", cli_amiga.speedtest == SpeedTest::display);
    flag("no_plotting", cli_amiga.speedtest == SpeedTest::no_plotting);
    flag("render_only", cli_amiga.speedtest == SpeedTest::render_only);
    flag("-z80", !cpuz80_on);
    flag("-fm", !sound_fm);
    flag("-psg", !sound_psg);
    flag("-sound", !sound_on);
    number("skip", cli_amiga.frameskip, 0);
    number("speed", sound_speed, 11025);
    number("min", sound_minfields, 6);
    number("max", sound_maxfields, 12);
    // Drops the last space. For an empty text the length wraps round to the largest value, and
    // substr() still returns an empty string.
    return text.substr(0, text.size() - 1);
}

TEST(CommandLine, EachOptionChangesItsSettingsAndNoOthers) {
    // An empty expectation means that the options leave the defaults in place, as with a FRAMESKIP
    // out of range, an unknown mode, or INTERPRETER and COMPILER together.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"SIMPLE REQ", "simple requester"},
        {"JOYPAD", "joypad"},
        {"REVERIE REQ", "requester reverie"},
        {"FRAMESKIP 9", "skip=9"},
        {"FRAMESKIP 10", ""},
        {"FRAMESKIP -1", ""},
        {"NOSOUND", "-z80 -fm -psg -sound"},
        {"NOZ80", "-z80"},
        {"NOFM", "-fm"},
        {"NOPSG", "-psg"},
        {"NOFM NOPSG", "-fm -psg -sound"},
        {"LACE BOB", "bob"},
        {"LACE weave", "weave"},
        {"LACE weavefilter", ""},
        {"INTERPRETER", "interpreter"},
        {"COMPILER", "compiler"},
        {"INTERPRETER COMPILER", ""},
        {"SPEEDTEST display", "display -z80 -fm -psg -sound"},
        {"SPEEDTEST NULL", "no_plotting -z80 -fm -psg -sound"},
        {"SPEEDTEST rendering", "render_only -z80 -fm -psg -sound"},
        {"SPEEDTEST ren", ""},
        {"FREQ 44100 LATENCY 3 FRAGMENTS 8", "speed=44100 min=3 max=8"},
        {"LATENCY 10", "min=10"},
        {"FRAGMENTS 4", "min=2 max=4"},
    };
    for (const auto& [options, expected] : cases) {
        parse("game.bin " + options);
        EXPECT_EQ(cli_amiga.file, "game.bin");
        EXPECT_EQ(changed_settings(), expected) << options;
    }
}

void parse_into_file(const std::string& command_line) {
    // EXPECT_EXIT matches only standard error, so standard output needs a file. If that cannot be
    // opened, the function returns without exiting and the expectation fails.
    if (std::freopen("output", "w", stdout) != nullptr) {
        parse(command_line);
    }
}

// Returns the standard output of a command line that ends the program.
std::string expect_end(const std::string& command_line, int status, const std::string& error_line) {
    const ScratchFolder folder;
    // The error line is used as a regular expression between anchors, so an empty one demands
    // silence on standard error.
    EXPECT_EXIT(parse_into_file(command_line), testing::ExitedWithCode(status), "^" + error_line + "$") << command_line;
    const Bytes output = read_file("output");
    return {output.begin(), output.end()};
}

TEST(CommandLine, UsageIsASuccessOnlyWhenItWasAskedFor) {
    const std::string usage = expect_end("", 0, "");
    EXPECT_TRUE(usage.starts_with("\nDorvalisk v0.35 (051107)\n\nusage: program <romfile>\n\nSIMPLE/S ")) << usage;
    // The 5 are the line breaks of the heading compared above.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 5 + 15 + 3);

    for (const char* request : {"?", "-h", "--help"}) {
        EXPECT_EQ(expect_end(request, 0, ""), usage);
    }
    // After a file name, -h is an ordinary surplus argument: the usage is the same, but the status
    // is 1.
    EXPECT_EQ(expect_end("game.bin -h", 1, "Unexpected argument \"-h\"\n"), usage);
    EXPECT_EQ(expect_end("NOSOUND", 1, "FILE is missing\n"), usage);
}

TEST(CommandLine, NumbersThatCannotWorkAreRefusedInOneLine) {
    // FREQ and FRAGMENTS are tried just outside their limits, and FRAGMENTS also with the largest
    // int. The limit of LATENCY depends on FRAGMENTS, even when that comes later on the line: 7
    // would pass with 12 fragments but not with 9.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FREQ 3999", "FREQ must be from 4000 to 44100"},
        {"FREQ 44101", "FREQ must be from 4000 to 44100"},
        {"FRAGMENTS 3", "FRAGMENTS must be from 4 to 600"},
        {"FRAGMENTS 2147483647", "FRAGMENTS must be from 4 to 600"},
        {"LATENCY -1", "LATENCY must be from 0 to 10 when FRAGMENTS is 12"},
        {"LATENCY 7 FRAGMENTS 9", "LATENCY must be from 0 to 6 when FRAGMENTS is 9"},
    };
    for (const auto& [options, line] : cases) {
        // The usage is not printed here, so standard output stays empty.
        EXPECT_EQ(expect_end("game.bin " + options, 1, line + "\n"), "");
    }
}

} // namespace
