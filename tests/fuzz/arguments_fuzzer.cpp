// Any command line: parsed, and if it is accepted, a field of sound made with its settings.
#include "fuzz/fuzzing.h"

#include "amiga/cli-amiga.h"
#include "core/velmorant.h"
#include "sound/velsound.h"

#include <array>
#include <string>

namespace {

// Bytes from 0x80 up stand for these, so that keywords and numbers turn up often; 0 ends a word.
constexpr std::array tokens = {"FILE",  "SIMPLE",  "FRAMESKIP",   "NOSOUND",   "NOZ80",     "NOFM",
                               "NOPSG", "LACE",    "LATENCY",     "FRAGMENTS", "JOYPAD",    "FREQ",
                               "REQ",   "REVERIE", "INTERPRETER", "COMPILER",  "SPEEDTEST", "disp",
                               "weave", "44100",   "2147483648",  "=",         "-"};

std::vector<std::string> words_of(std::span<const u8> bytes) {
    std::vector<std::string> words(1);
    for (const u8 byte : bytes) {
        if (byte == 0) {
            words.emplace_back();
        } else if (byte >= 0x80 && byte < 0x80 + tokens.size()) {
            words.back() += tokens[byte - 0x80];
        } else {
            words.back() += static_cast<char>(byte);
        }
    }
    return words;
}

} // namespace

void fuzz(FuzzInput input) {
    const std::vector<std::string> words = words_of(input.rest());
    std::vector<const char*> argv = {"dorvalisk"};
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }

    sound_speed = 22050;
    if (survives([&argv] { handle_arguments(static_cast<int>(argv.size()), argv.data()); })) {
        Machine machine(test_cartridge("bank_window"));
        machine.draw = false;
        vdp_pal = words.size() % 2;
        vel_reset();
        machine.run(1);
    }
}
