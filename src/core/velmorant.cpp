#include "core/velmorant.h"

#include "common/ui.h"
#include "core/mem68k.h"
#include "core/memz80.h"
#include "cpu68k/cpu68k.h"
#include "sound/velsound.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

#include <cstdlib>

bool vel_quit = false;

namespace {

void check_started(const char* module, int result) {
    if (result != 0) {
        ui_err("Failed to initialise %s module (%d)", module, result);
    }
}

} // namespace

// Here and at a reset the VDP comes before the sound, which takes its clock and field rate from it.
void vel_init() {
    check_started("mem68k", mem68k_init());
    check_started("memz80", memz80_init());
    check_started("vdp", vdp_init());
    check_started("cpu68k", cpu68k_init());
    check_started("cpuz80", cpuz80_init());
    check_started("sound", sound_init());
}

void vel_reset() {
    vdp_reset();
    cpu68k_reset();
    cpuz80_reset();
    if (sound_reset() != 0) {
        ui_err("sound failure");
    }
}

void vel_softreset() {
    cpu68k_reset();
}

// The host layer holds the signal back until the main task is at a safe point, so any call is allowed here.
void vel_sighandler(int /*signal*/) {
    ui_final();
    std::exit(EXIT_SUCCESS);
}
