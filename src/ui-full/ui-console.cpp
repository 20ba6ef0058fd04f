#include "ui-full/ui-console.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "common/ui.h"
#include "core/event.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "host/break.h"
#include "sound/velsound.h"
#include "ui-full/ui_menus.h"
#include "ui-full/ui_panel.h"
#include "ui-full/ui_picture.h"
#include "ui-full/ui_text.h"
#include "ui-full/uip_keyboard.h"
#include "ui-full/uiplot.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

uip_screeninfo ui_uipinfo;
bool ui_info = true;
bool ui_fullscreen = false;
bool ui_vsync = false;

namespace {

std::string ui_initload;
int ui_frameskip = 0; // every so many frames are drawn; 0 goes by the audio queue

int ui_clearnext = 0;               // drawn frames that are yet to wipe their bank
Placement wiped_placement;          // the picture's at the last wipe
std::optional<Placement> ready_for; // what `ui_newframe` has prepared the hidden bank for

// Which frames of the last second were drawn.
std::array<bool, 60> frameplots{};
int frameplots_i = 0;
int skipcount = 0; // frames not drawn since the skip figure was last shown

template <auto& Setting>
void toggle() {
    Setting = !Setting;
    ui_renewbanks();
}

void toggle_video() {
    // NTSC has too few lines for 30 rows, and the VDP would end the program over it.
    if (vdp_pal != 0 && vdp_30_rows()) {
        return;
    }
    toggle<vdp_pal>();
    vdp_setupvideo();
}

struct FunctionKey {
    unsigned number;
    void (*action)();
};

constexpr auto function_keys = std::to_array<FunctionKey>({
    {1, ui_licensescreen},
    {2, ui_statescreen},
    {4, ui_imagescreen},
    {5, toggle<ui_info>},
    {6, toggle_video},
    {7, toggle<vdp_overseas>},
    {8, toggle<ui_vdpsimple>},
    {9, toggle<ui_vsync>},
    {10, toggle<ui_fullscreen>},
    {fkey_help, ui_resetscreen},
});

// A key that is pressed while a menu waits takes effect if it comes later in the list.
void dispatch_function_keys() {
    for (const FunctionKey& key : function_keys) {
        if (bit(ui_fkeys, key.number)) {
            key.action();
        }
    }
    ui_fkeys = 0;
}

bool frame_is_due() {
    // The two fields of an interlaced picture are drawn or skipped together.
    if (vdp_interlaced() && vdp_oddframe != 0) {
        return ui_plotfield;
    }
    if (ui_frameskip > 0) {
        // A soft reset restarts the count on either field, so a pair may begin at an odd number.
        const int frame = vdp_interlaced() ? cpu68k_frames & ~1 : cpu68k_frames;
        return frame % ui_frameskip == 0;
    }
    return sound_feedback != -1;
}

void prepare_bank() {
    const Placement placement = ui_placement();
    if (placement != wiped_placement) {
        ui_renewbanks();
    }
    if (ui_clearnext > 0) {
        --ui_clearnext;
        wiped_placement = placement;
        ui_clearhiddencopy();
        uip_clearscreen();
        ui_setupscreen();
    }
    ready_for = placement;
}

void plot_figures() {
    ui_plotfps(static_cast<int>(std::count(frameplots.begin(), frameplots.begin() + vdp_framerate, true)));
    if (!ui_fullscreen) {
        ui_plotskip(std::exchange(skipcount, 0) + 1);
    }
    ui_plotclock();
}

void ui_newframe() {
    if (frameplots_i >= vdp_framerate) {
        frameplots_i = 0;
    }
    ui_plotfield = frame_is_due();
    if (ui_plotfield) {
        prepare_bank();
        if (ui_info) {
            plot_figures();
        }
    } else {
        ++skipcount;
    }
    frameplots[frameplots_i++] = ui_plotfield;
}

bool bindings_are_valid() {
    const int ui_joysticks = uip_initjoysticks();
    return std::ranges::all_of(ui_bindings, [=](const ui_binding& pad) { return pad.joystick < ui_joysticks; });
}

// The audio output opens before the screen does, so the screen's exit handler is not always there to close it.
void ui_exithandler() {
    sound_stop();
}

} // namespace

void ui_renewbanks() {
    ui_clearnext = 2;
}

int ui_init(int argc, char** argv) {
    host::hold_break();
    ui_unpackfont();
    handle_arguments(argc, argv);
    ui_initload = cli_amiga.file;
    ui_frameskip = cli_amiga.frameskip;
    ui_setcontrollers(cli_amiga.joypad ? "joy0,key0" : "key0");
    if (std::atexit(ui_exithandler) != 0) {
        return EXIT_FAILURE;
    }
    uip_init(ui_uipinfo);
    if (!bindings_are_valid()) {
        std::fputs("JOYPAD: no joystick is supported\n", stderr);
        return EXIT_FAILURE;
    }
    ui_initpictures();
    return 0;
}

int ui_loop() {
    if (const char* failure = vel_loadimage(ui_initload.c_str())) {
        frontend_loadfailed(failure);
        return EXIT_FAILURE;
    }
    if (uip_vgamode() != 0) {
        return EXIT_FAILURE;
    }
    uiplot_setshifts(ui_uipinfo.redshift, ui_uipinfo.greenshift, ui_uipinfo.blueshift);
    while (!uip_checkkeyboard()) {
        dispatch_function_keys();
        ui_newframe();
        event_doframe();
    }
    return EXIT_SUCCESS;
}

void ui_endfield() {
    // Here rather than in the main loop, which DMA stalls can hold up for thousands of fields.
    host::check_break();
    if (!ui_plotfield) {
        return;
    }
    ui_rendertoscreen();
    // The picture has gone into a bank that was not prepared for it if the game changed its mode during the
    // field, or if a long DMA stall ran through a second field.
    if (std::exchange(ready_for, std::nullopt) != ui_placement()) {
        ui_renewbanks();
    }
}

// The exit handlers give everything back.
void ui_final() {}
