// The command line, and the start-up settings that it gives.
#pragma once

#include <string>

enum class SpeedTest {
    none,
    display,     // "disp": the whole picture path
    no_plotting, // "null": nothing is rendered
    render_only, // "rend": rendered, but not converted for the screen
};

enum class Interlace { bob, weave, weave_filter };

struct cli_settings {
    std::string file;
    int frameskip = 0; // 0 to 9; 0 is automatic in the full program, and every field in the compact one
    bool joypad = false;
    bool requester = false;
    bool reverie = false;
    bool interpreter = false; // never together with `compiler`
    bool compiler = false;
    SpeedTest speedtest = SpeedTest::none;
};

extern cli_settings cli_amiga;

// The front ends' settings that the command line reaches. They are defined here, for both.
extern bool ui_vdpsimple; // the cell renderer in place of the raster renderer
extern Interlace ui_interlace;

// Fills in the settings above and those of the Z80 and the sound module. Ends the program with
// status 0 if the usage text was asked for, and with status 1 on a command line that cannot work.
void handle_arguments(int argc, const char* const* argv);
