// The keyboard: the pads' buttons during play, the function keys, and the characters that answer a menu.
#pragma once

#include "common/types.h"

#include <array>
#include <string_view>

// Bit n is set when Fn is pressed; Del counts as F11 and HELP as F12. The main loop clears them.
extern u32 ui_fkeys;
constexpr unsigned fkey_del = 11;
constexpr unsigned fkey_help = 12;

// What a pad is played with.
struct ui_binding {
    static constexpr int none = -1;

    int joystick = none;
    int layout = none; // of keys; 0 is the only one
};

extern std::array<ui_binding, 2> ui_bindings;

// Binds the pads in order to a list of devices, such as "joy0,key0". Pads beyond the list are unbound.
void ui_setcontrollers(std::string_view devices);

// How many joysticks there are.
int uip_initjoysticks();

void uip_releasekeys();

// Takes at most one key message and sets the pads. Returns whether Esc is held.
bool uip_checkkeyboard();

// Waits for a letter or digit key. Letters come as capitals.
char uip_getchar();
