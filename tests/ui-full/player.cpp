/*
 * Runs the program in a forked child, with the test's script on a second thread there, so that the
 * script can reach the program's memory directly. The two threads alternate through `turns`: a
 * look at an empty key queue hands the turn to the script, and `advance` hands it back and waits
 * for the next look. Once the script is over, the program's own thread supplies the keys that end
 * it. The parent waits for the child and learns the result from its exit status and its output
 * file.
 */
#include "ui-full/player.h"

#include "support/front_end.h"
#include "support/tiny_cartridge.h"
#include "ui-full/font.h"
#include "ui-full/ui-console.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reported when the program ends well before the script does; with status 0 the steps that never
// ran would pass unnoticed.
constexpr int script_cut_short = 99;

enum class Turn { program, player, over };

// One thread waits while the other acts, so the script and the program can share the desktop and
// the VDP without further locks.
struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    Turn current = Turn::program;

    void give(Turn turn) {
        const std::lock_guard lock(mutex);
        current = turn;
        changed.notify_all();
    }

    // The condition is tested under the mutex, so a turn given before the wait begins is not
    // missed.
    void wait_while(Turn turn) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return current != turn; });
    }
};

// Never destroyed: the program may exit while the player still waits for a turn.
Turns& turns = *new Turns;

void program_wants_key() {
    if (!desktop.keys.empty()) {
        return;
    }
    // The player may hand the turn back without a key; the program then finds none and goes on.
    if (turns.current != Turn::over) {
        turns.give(Turn::player);
        turns.wait_while(Turn::player);
    }
    // Tested afresh, not as an else: the script may have ended during the wait above, and then
    // this same call must supply a key.
    if (turns.current == Turn::over) {
        desktop.tap(in_menu() ? Key::digit0 : Key::escape);
    }
}

// Never returns, so the child cannot run on into the remaining tests, and the references that the
// thread captures stay valid.
[[noreturn]] void be_the_program(const std::vector<std::string>& words, const std::function<void()>& script) {
    if (std::freopen("output", "w", stdout) == nullptr || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
        std::abort();
    }
    // The child dies with its parent instead of lingering when a test run is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    desktop.on_poll = program_wants_key;
    std::thread([&] {
        turns.wait_while(Turn::program);
        script();
        turns.give(Turn::over);
    }).detach();
    const int status = run_front_end(words);
    const bool cut_short = status == 0 && turns.current != Turn::over;
    std::exit(cut_short ? script_cut_short : status);
}

char character_at(int x, int y) {
    std::array<u8, glyph_height> rows{};
    for (int row = 0; row < glyph_height; ++row) {
        for (int column = 0; column < glyph_width; ++column) {
            if (desktop.picture.at(x + column, y + row) != 0) {
                rows[row] |= glyph_column_mask(column);
            }
        }
    }
    char code = ' ';
    // Stops at the tilde without comparing it, so that is also the answer for a cell that matches
    // nothing.
    while (code < '~' && !std::equal(rows.begin(), rows.end(), &velmorant_font[code * glyph_height])) {
        ++code;
    }
    return code;
}

// If the text is all filler, the search gives npos, and adding 1 wraps to 0: the result is empty.
std::string without_trailing(char filler, const std::string& text) {
    return text.substr(0, text.find_last_not_of(filler) + 1);
}

// The two command words set the target and address. After that the VDP steps on by itself, by the
// two bytes that `show_noise` puts in register 15.
void write_vdp_noise(u16 command, u16 command_end, std::size_t bytes, std::minstd_rand& noise) {
    vdp_storectrl(command);
    vdp_storectrl(command_end);
    for (std::size_t word = 0; word < bytes / 2; ++word) {
        vdp_storedata(low_word(noise() >> 8));
    }
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << colour.red << '/' << colour.green << '/' << colour.blue;
}

FullFrontEnd::FullFrontEnd() {
    write_file(cartridge, tiny_cartridge());
    host::headless::set_audio_pace(host::headless::AudioPace::instant);
    desktop.vertical_blank_waits = false;
}

FullFrontEnd::~FullFrontEnd() {
    host::headless::reset();
}

FullFrontEnd::Ending FullFrontEnd::run(const Options& options, const Script& script) {
    Options words = {"dorvalisk", cartridge};
    words.insert(words.end(), options.begin(), options.end());
    // Text still buffered here would be copied by the fork and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        be_the_program(words, script);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const Bytes output = read_file("output");
    // A signal becomes a negative status: a child ended by SIGKILL, number 9, gives -9.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), {output.begin(), output.end()}};
}

void FullFrontEnd::play(const Options& options, const Script& script) {
    const Ending ending = run(options, script);
    // The exit status is the front end's and not GoogleTest's, so a failed expectation in the
    // script shows only in the output.
    EXPECT_TRUE(ending.status == 0 && ending.output.empty()) << "status " << ending.status << '\n' << ending.output;
}

void advance(int times) {
    for (int time = 0; time < times; ++time) {
        turns.give(Turn::program);
        turns.wait_while(Turn::program);
    }
}

void tap(std::initializer_list<Key> keys) {
    for (const Key key : keys) {
        desktop.tap(key);
        advance();
    }
}

bool in_menu() {
    return ui_uipinfo.drawbank == (uip_whichbank() == 0 ? ui_uipinfo.bank0 : ui_uipinfo.bank1);
}

Rgb shown(int x, int y) {
    const u16 pixel = desktop.picture.at(x, y);
    // In rgb565 red and green start one bit higher, at 11 and 6, and the lowest of green's six
    // bits is dropped.
    const unsigned extra_green = desktop.picture.mode.format == host::PixelFormat::rgb565 ? 1 : 0;
    return {bits(pixel, 10 + extra_green, 5), bits(pixel, 5 + extra_green, 5), bits(pixel, 0, 5)};
}

std::string text_at(int x, int y, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += character_at(x + column * glyph_width, y);
    }
    return without_trailing(' ', text);
}

std::string menu_text() {
    std::string text;
    for (int y = 120; y < 360; y += glyph_height) {
        text += text_at(160, y, 53) + '\n';
    }
    return without_trailing('\n', text);
}

void set_vdp_register(u8 number, u8 value) {
    // Register 12 with value 0x81 makes the command word 0x8C81.
    vdp_storectrl(make_word(0x80 | number, value));
}

void show_noise(unsigned seed) {
    std::minstd_rand noise(seed);
    // Adds bits instead of replacing the value, so a height of 30 rows chosen before, 0x4C, is
    // kept.
    set_vdp_register(1, vdp_reg[1] | 0x44);
    set_vdp_register(4, 0x07);
    set_vdp_register(15, 2);
    write_vdp_noise(0x4000, 0x00, vdp_vram.size(), noise);
    write_vdp_noise(0xC000, 0x00, vdp_cram.size(), noise);
}

std::vector<Rgb> rendered_line(int line, bool odd) {
    std::array<vdp_pixel, vdp_max_width> pixels{};
    vdp_renderline(line, pixels, odd);
    std::vector<Rgb> colours;
    for (const vdp_pixel pixel : std::span(pixels).first(vdp_width())) {
        // A component of 7 becomes 28 in normal light, 14 in shadow and 30 when highlighted.
        // Highlight is tested first and wins if both bits are set.
        const auto level = [&](u32 component) {
            if ((pixel & vdp_pixel_highlight) != 0) {
                return 2 * component + 16;
            }
            return (pixel & vdp_pixel_shadow) != 0 ? 2 * component : 4 * component;
        };
        const VdpColour colour = vdp_colour(pixel & vdp_pixel_colour);
        colours.push_back({level(colour.red), level(colour.green), level(colour.blue)});
    }
    return colours;
}
