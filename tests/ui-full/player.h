// Runs the full front end on the headless host, in a process of its own, with a test as the player.
// The two take turns: the player acts whenever the program looks for a key and none is waiting.
#pragma once

#include "host/headless/control.h"
#include "support/files.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using host::Key;
using host::headless::desktop;

// The components of a screen pixel, of five bits each.
struct Rgb {
    u32 red = 0;
    u32 green = 0;
    u32 blue = 0;

    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

class FullFrontEnd : public testing::Test {
protected:
    struct Ending {
        int status;
        std::string output; // both streams, and with them whatever the script found wrong
    };

    using Options = std::vector<std::string>;
    using Script = std::function<void()>;

    FullFrontEnd();
    ~FullFrontEnd() override;

    // The script begins before the first frame; after it the player leaves any menu and presses Esc.
    Ending run(
        const Options& options, const Script& script = [] {});

    // The same, where the program is to end well and in silence.
    void play(const Options& options, const Script& script);

    ScratchFolder folder;
    std::string cartridge = "idle.bin"; // does nothing, which leaves the VDP to the test
};

// Lets the program take the waiting keys and go on until it wants another: in play, a frame for each
// message, and one if there is none.
void advance(int times = 1);

// Presses and releases each key in turn. During play, that is two frames a key.
void tap(std::initializer_list<Key> keys);

bool in_menu();

// What the window shows. A cell that holds no character reads as a tilde, and blanks at the end are dropped.
Rgb shown(int x, int y);
std::string text_at(int x, int y, int columns);
std::string menu_text();

void set_vdp_register(u8 number, u8 value);

// Fills the VDP's memories with noise and switches the display on.
void show_noise(unsigned seed);

// A line of the picture as the raster renderer draws it now.
std::vector<Rgb> rendered_line(int line, bool odd = false);
