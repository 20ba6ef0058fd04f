/*
 * Runs the console with a front end of free functions, which reach the living `Machine` through
 * the pointer `machine`. `run` sets how many fields are left and enters the loop. During it
 * `ui_line` draws into the picture, `soundp_output` collects the samples, and `ui_endfield` counts
 * down and at last sets `vel_quit`, which ends the loop.
 */
#include "support/machine.h"

#include "common/ui.h"
#include "core/event.h"
#include "core/mem68k.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "sound/fm.h"
#include "sound/soundp.h"
#include "sound/velsound.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

Machine* machine = nullptr;

u32 colour_of(vdp_pixel pixel) {
    const auto level = [pixel](u32 component) {
        // Three bits become eight: 4 gives 145, or 72 in shadow and 200 when highlighted.
        const u32 plain = component * 255 / 7;
        return (pixel & vdp_pixel_shadow) != 0      ? plain / 2
               : (pixel & vdp_pixel_highlight) != 0 ? plain / 2 + 128
                                                    : plain;
    };
    const VdpColour colour = vdp_colour(pixel & vdp_pixel_colour);
    return level(colour.red) << 16 | level(colour.green) << 8 | level(colour.blue);
}

} // namespace

std::filesystem::path test_cartridge(const std::string& name) {
    return std::filesystem::path(TEST_CARTRIDGES) / (name + ".bin");
}

Machine::Machine(const std::filesystem::path& image) {
    switch_on(image);
}

Machine::Machine(std::span<const u8> image) {
    // The file has to last only until `switch_on` has loaded it.
    const ScratchFolder folder;
    write_file("test.bin", image);
    switch_on("test.bin");
}

Machine::~Machine() {
    machine = nullptr;
}

void Machine::switch_on(const std::filesystem::path& image) {
    // What follows outlives a reset. The Z80's R starts at random.
    std::srand(1);
    vdp_overseas = 1;
    vdp_code = 0;
    vdp_hskip_countdown = 0;
    cpu68k_ram = {};
    YM2612Shutdown();

    vel_init();
    if (const char* failure = vel_loadimage(image.c_str())) {
        throw std::runtime_error(image.string() + ": " + failure);
    }
    // Set last, because an image that does not load makes the constructor throw, and then no
    // destructor would clear the pointer.
    machine = this;
}

void Machine::run(int fields) {
    run(fields, [] {
        while (!vel_quit) {
            event_doframe();
        }
    });
}

void Machine::run(int fields, const std::function<void()>& loop) {
    fields_left_ = fields;
    // With no fields to run, the standard loop does not even begin.
    vel_quit = fields <= 0;
    loop();
}

void ui_line(int line) {
    // Called before the line is drawn, and for lines outside the picture too.
    if (machine->on_line) {
        machine->on_line(line);
    }
    if (machine->draw && line >= 0 && line < vdp_vislines) {
        std::array<vdp_pixel, vdp_max_width> pixels{};
        vdp_renderline(line, pixels, vdp_oddframe != 0);
        std::ranges::transform(pixels, machine->picture.begin() + line * vdp_max_width, colour_of);
    }
}

void ui_endfield() {
    if (machine->on_field) {
        machine->on_field();
    }
    if (--machine->fields_left_ <= 0) {
        vel_quit = true;
    }
}

void ui_final() {}

int soundp_start() {
    return 0;
}

void soundp_stop() {}

int soundp_samplesbuffered() {
    return sound_threshold;
}

void soundp_output(std::span<const s16> left, std::span<const s16> right) {
    // Appended, so several runs make one recording.
    machine->left.insert(machine->left.end(), left.begin(), left.end());
    machine->right.insert(machine->right.end(), right.begin(), right.end());
}
