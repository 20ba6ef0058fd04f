/*
 * Checks how a command line is matched against a template with a required word, a switch, a number
 * and a keyword. The helper match turns either outcome into one string, the values with a dash for
 * each absent one or the text of the mismatch, so that each case is a line of words and the string
 * expected.
 */
#include "host/arguments.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<const char*>;

// What a command line gives, in the template's order; or why it does not match.
std::string match(const Words& words) {
    try {
        const host::Arguments arguments("FILE/A,QUIET/S,FREQ/N,LACE/K", words);
        const auto freq = arguments.number("FREQ");
        return arguments.word("FILE").value() + (arguments.has("QUIET") ? " quiet " : " - ") +
               (freq ? std::to_string(*freq) : "-") + " " + arguments.word("LACE").value_or("-");
    } catch (const host::ArgumentMismatch& mismatch) {
        return mismatch.what();
    }
}

// The word after a keyword is its value even if it spells another keyword, so FILE quiet names a
// file and sets no switch. An equals sign splits a word only behind a known keyword, and only the
// first one counts: FILE=a=b.bin gives a=b.bin.
TEST(Arguments, ComeInAnyCaseOrderAndForm) {
    const std::vector<std::pair<Words, std::string>> cases = {
        {{"game.bin"}, "game.bin - - -"},
        {{"game.bin", "QUIET", "FREQ", "8000", "LACE", "Bob"}, "game.bin quiet 8000 Bob"},
        {{"lace=bob", "Freq=-1", "quiet", "game.bin"}, "game.bin quiet -1 bob"},
        {{"FREQ", "+5", "file", "my game.bin"}, "my game.bin - 5 -"},
        {{"FILE", "quiet", "LACE", "freq"}, "quiet - - freq"},
        {{"FILE=a=b.bin"}, "a=b.bin - - -"},
        {{"a=b.bin"}, "a=b.bin - - -"},
        {{"quiet.bin"}, "quiet.bin - - -"},
    };
    for (const auto& [words, expected] : cases) {
        EXPECT_EQ(match(words), expected);
    }
}

// The last number is 2^32 + 22050. Cut to 32 bits it would pass as a plausible 22050, so it must
// be refused instead.
TEST(Arguments, AMismatchSaysWhatIsWrong) {
    const std::vector<std::pair<Words, std::string>> cases = {
        {{"QUIET"}, "FILE is missing"},
        {{""}, "FILE needs a value"},
        {{"game.bin", "3"}, "Unexpected argument \"3\""},
        {{"game.bin", "LOUD=1"}, "Unexpected argument \"LOUD=1\""},
        {{"game.bin", "FILE", "other.bin"}, "FILE is given twice"},
        {{"game.bin", "QUIET=1"}, "QUIET takes no value"},
        {{"game.bin", "LACE"}, "LACE needs a value"},
        {{"game.bin", "FREQ="}, "FREQ needs a value"},
        {{"game.bin", "FREQ", "8k"}, "FREQ needs a 32-bit number, not \"8k\""},
        {{"game.bin", "FREQ", "+-1"}, "FREQ needs a 32-bit number, not \"+-1\""},
        {{"game.bin", "FREQ", "4294989346"}, "FREQ needs a 32-bit number, not \"4294989346\""},
    };
    for (const auto& [words, expected] : cases) {
        EXPECT_EQ(match(words), expected);
    }
}

} // namespace
