/*
 * Turns the command line into the global settings that the front ends, the Z80 and the sound
 * module use. The words are matched against one template, and three setters then look their
 * arguments up by keyword and store the results. They run in a fixed order, because the chip
 * options depend on the speed test that the front-end options have just stored. A bad value
 * travels as an exception to apply_command_line, which turns it into an exit status, so settings
 * stored before it do not matter: the program ends.
 */
#include "amiga/cli-amiga.h"

#include "amiga/ahi.h"
#include "common/text.h"
#include "host/arguments.h"
#include "sound/velsound.h"
#include "z80/cpuz80.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

cli_settings cli_amiga;
bool ui_vdpsimple = false;
Interlace ui_interlace = Interlace::weave_filter;

namespace {

using host::Arguments;

// The tag lets the version be found in the program's file.
constexpr std::string_view version_tag = "$VER: ";
// Must begin with the tag, since print_usage drops that many characters from the front.
constexpr std::string_view version_string = "$VER: Dorvalisk v0.35 (051107)";

// In the style of AmigaDOS: /A marks a required argument, /S a switch, /N a number and /K one
// whose keyword must be written out. The setters look arguments up by these exact names, so a
// keyword has to change in both places.
constexpr std::string_view argument_template =
    "FILE/A,SIMPLE/S,FRAMESKIP/N,NOSOUND/S,NOZ80/S,NOFM/S,NOPSG/S,LACE/K,LATENCY/N,FRAGMENTS/N,JOYPAD/S,FREQ/N,"
    "REQ/S,REVERIE/S,INTERPRETER/S,COMPILER/S,SPEEDTEST/K";

constexpr const char* help_text = R"(SIMPLE/S      : simple VDP emulation.
FRAMESKIP/N   : frameskip 0-9 (def: 0 = automatic).
NOSOUND/S     : disable Z80, YM2612 and SN76489 emulation.
NOZ80/S       : disable Z80 emulation.
NOFM/S        : disable YM2612 emulation.
NOPSG/S       : disable SN76489 emulation.
LACE/K        : select de-interlace mode (bob, weave, weave-filter).
LATENCY/N     : number of video fields worth of sound to try to keep buffered.
FRAGMENTS/N   : number of video fields worth of sound to allow buffered.
FREQ/N        : sound frequency (def: 22050, 11025 for lite version).
JOYPAD/S      : CD32 joypad (+ keyboard for 2nd player) (def: keyboard only).
REQ/S         : use screenmode requester (def: CGFX BestModeID/PAL Lores).

REVERIE/S   : save the screenshot in Reverie:samples/ (def: current directory).

INTERPRETER/S : use optimized interpreter (def: standard interpreter).
COMPILER/S    : use optimized compiler (def: standard interpreter).

)";

constexpr int highest_frameskip = 9;

// LATENCY and FRAGMENTS both count fields.
constexpr int default_latency = 6;
constexpr int default_queue_fields = 12;
// Two fragments of two fields make 4, the shortest queue that still gives ahi_open the fragments
// it insists on.
constexpr int fewest_queue_fields = fewest_fragments * fields_per_fragment;
constexpr int most_queue_fields = 600; // the sound would lag by ten seconds

// A type of its own, so that apply_command_line can tell a refused value from words that do not
// fit the template.
struct OutOfRange : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void print_usage(const char* program) {
    // The shortened view still runs to the end of the literal, so its data is null-terminated as
    // %s requires.
    std::printf("\n%s\n\nusage: %s <romfile>\n\n", version_string.substr(version_tag.size()).data(), program);
    std::fputs(help_text, stdout);
}

// True for no words at all, or for a single word that asks; next to other words, "?" is left to
// the parser.
bool asks_for_usage(std::span<const char* const> words) {
    if (words.size() != 1) {
        return words.empty();
    }
    const std::string_view word = words.front();
    return word == "?" || word == "-h" || word == "--help";
}

// Both bounds are allowed. The fallback is checked like a typed number, so a default outside the
// range is refused too.
int number_in_range(const Arguments& arguments, const std::string& keyword, int fallback, int lowest, int highest,
                    const std::string& proviso = "") {
    const int number = arguments.number(keyword).value_or(fallback);
    if (number < lowest || number > highest) {
        throw OutOfRange(keyword + " must be from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                         proviso);
    }
    return number;
}

// Case is ignored, and a word that is neither "bob" nor "weave" selects weave_filter instead of
// being refused.
Interlace interlace_mode(std::string_view word) {
    if (equal_ignoring_case(word, "bob")) {
        return Interlace::bob;
    }
    return equal_ignoring_case(word, "weave") ? Interlace::weave : Interlace::weave_filter;
}

// Only the first four characters count, so "disp" and "display" are the same. A shorter word such
// as "dis" matches nothing and leaves the speed test off.
SpeedTest speed_test_mode(std::string_view word) {
    const std::string_view start = word.substr(0, 4);
    if (equal_ignoring_case(start, "disp")) {
        return SpeedTest::display;
    }
    if (equal_ignoring_case(start, "null")) {
        return SpeedTest::no_plotting;
    }
    return equal_ignoring_case(start, "rend") ? SpeedTest::render_only : SpeedTest::none;
}

void set_front_end_options(const Arguments& arguments) {
    const int frameskip = arguments.number("FRAMESKIP").value_or(0);
    const bool interpreter = arguments.has("INTERPRETER");
    const bool compiler = arguments.has("COMPILER");
    // Unlike the audio numbers, a frameskip outside 0 to 9 is not refused: 12 becomes 0.
    // INTERPRETER and COMPILER given together cancel out, leaving both false, which keeps the
    // promise that they are never set together.
    cli_amiga = {
        .file = arguments.word("FILE").value(),
        .frameskip = frameskip >= 0 && frameskip <= highest_frameskip ? frameskip : 0,
        .joypad = arguments.has("JOYPAD"),
        .requester = arguments.has("REQ"),
        .reverie = arguments.has("REVERIE"),
        .interpreter = interpreter && !compiler,
        .compiler = compiler && !interpreter,
        .speedtest = speed_test_mode(arguments.word("SPEEDTEST").value_or("")),
    };
    ui_vdpsimple = arguments.has("SIMPLE");
    ui_interlace = interlace_mode(arguments.word("LACE").value_or(""));
}

// A speed test silences everything, just as NOSOUND does, and that includes the Z80. With NOFM and
// NOPSG together sound_on is false, yet the Z80 may still run.
void set_chip_options(const Arguments& arguments) {
    const bool silent = arguments.has("NOSOUND") || cli_amiga.speedtest != SpeedTest::none;
    cpuz80_on = !silent && !arguments.has("NOZ80");
    sound_fm = !silent && !arguments.has("NOFM");
    sound_psg = !silent && !arguments.has("NOPSG");
    sound_on = sound_fm || sound_psg;
}

void set_audio_options(const Arguments& arguments) {
    // Without FREQ the variable keeps the value it already holds, provided that this lies within
    // the limits.
    sound_speed = number_in_range(arguments, "FREQ", sound_speed, sound_speed_lowest, sound_speed_highest);
    sound_maxfields =
        number_in_range(arguments, "FRAGMENTS", default_queue_fields, fewest_queue_fields, most_queue_fields);

    // Even on a host that keeps up, the queue is up to a fragment short of full. A level above that
    // would always be missed, and automatic frame skip would drop fields for nothing.
    const int highest_latency = (sound_maxfields / fields_per_fragment - 1) * fields_per_fragment;
    // Needs sound_maxfields to be settled first. With 12 fields the limit is (12 / 2 - 1) * 2 = 10
    // and the default of 6 stands; with 4 it is 2, so the default drops to 2 instead of being
    // refused.
    sound_minfields = number_in_range(arguments, "LATENCY", std::min(default_latency, highest_latency), 0,
                                      highest_latency, " when FRAGMENTS is " + std::to_string(sound_maxfields));
}

// The status with which the program is to end at once, if it is.
std::optional<int> apply_command_line(const char* program, std::span<const char* const> words) {
    if (asks_for_usage(words)) {
        print_usage(program);
        return EXIT_SUCCESS;
    }
    try {
        const Arguments arguments(argument_template, words);
        set_front_end_options(arguments);
        set_chip_options(arguments);
        set_audio_options(arguments);
        return std::nullopt;
    } catch (const host::ArgumentMismatch& mismatch) {
        print_usage(program);
        std::fflush(stdout); // so that the reason comes last, where it is seen
        std::fprintf(stderr, "%s\n", mismatch.what());
    } catch (const OutOfRange& refusal) {
        // The words did fit the template here, so the reason is given without the usage text.
        std::fprintf(stderr, "%s\n", refusal.what());
    }
    return EXIT_FAILURE;
}

} // namespace

void handle_arguments(int argc, const char* const* argv) {
    // With argc at 0 there is no program name to skip, and argc - 1 would turn into a huge length.
    const std::span words = argc > 0 ? std::span(argv + 1, argc - 1) : std::span<const char* const>();
    if (const auto status = apply_command_line(argc > 0 ? argv[0] : "", words)) {
        std::exit(*status);
    }
}
