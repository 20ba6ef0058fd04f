#include "ui-full/uip_keyboard.h"

#include "core/mem68k.h"
#include "host/keys.h"
#include "ui-full/uip-amiga.h"

#include <algorithm>
#include <optional>

u32 ui_fkeys = 0;
std::array<ui_binding, 2> ui_bindings;

namespace {

using host::Key;
using host::raw_code;

// The keys that have a character. Raw codes count up along each row of the keyboard.
struct KeyRow {
    Key first;
    std::string_view characters;
};

constexpr auto keylist = std::to_array<KeyRow>({
    {Key::digit1, "1234567890"},
    {Key::q, "QWERTYUIOP"},
    {Key::a, "ASDFGHJKL"},
    {Key::z, "ZXCVBNM"},
});

constexpr auto keymap = [] {
    std::array<char, host::key_count> characters{};
    for (const KeyRow& row : keylist) {
        std::ranges::copy(row.characters, characters.begin() + raw_code(row.first));
    }
    return characters;
}();

std::array<bool, host::key_count> key{};

bool held(Key which) {
    return key[raw_code(which)];
}

u32 fkey_flag(Key which) {
    if (which >= Key::f1 && which <= Key::f10) {
        return 1U << (1 + raw_code(which) - raw_code(Key::f1));
    }
    switch (which) {
    case Key::del: return 1U << fkey_del;
    case Key::help: return 1U << fkey_help;
    default: return 0;
    }
}

// Takes one message, if there is one or if asked to wait. Only a wait yields a character; 0 is none.
char check_idcmp(bool wait) {
    const std::optional<host::KeyMessage> message = wait ? uip_screen().wait_key() : uip_screen().poll_key();
    if (!message) {
        return 0;
    }
    key[raw_code(message->key)] = message->pressed;
    if (!message->pressed) {
        return 0;
    }
    ui_fkeys |= fkey_flag(message->key);
    if (!wait) {
        return 0;
    }
    // What is pressed in a menu is not meant for the game.
    uip_releasekeys();
    return keymap[raw_code(message->key)];
}

mem68k_padstate pad_from_keys() {
    return {
        .a = held(Key::a),
        .b = held(Key::s) || held(Key::b),
        .c = held(Key::d) || held(Key::c),
        .up = held(Key::up),
        .down = held(Key::down),
        .left = held(Key::left),
        .right = held(Key::right),
        .start = held(Key::enter),
    };
}

ui_binding binding_to(std::string_view device) {
    if (device.starts_with("joy")) {
        return {.joystick = device.back() - '0'};
    }
    if (device.starts_with("key")) {
        return {.layout = device.back() - '0'};
    }
    return {};
}

} // namespace

void ui_setcontrollers(std::string_view devices) {
    for (ui_binding& binding : ui_bindings) {
        const std::string_view device = devices.substr(0, devices.find(','));
        binding = binding_to(device);
        devices.remove_prefix(std::min(device.size() + 1, devices.size()));
    }
}

int uip_initjoysticks() {
    return 0;
}

void uip_releasekeys() {
    key.fill(false);
}

bool uip_checkkeyboard() {
    // One message a frame, so that the game sees even the shortest tap.
    check_idcmp(false);
    for (std::size_t pad = 0; pad < ui_bindings.size(); ++pad) {
        if (ui_bindings[pad].joystick == ui_binding::none && ui_bindings[pad].layout != ui_binding::none) {
            mem68k_cont[pad] = pad_from_keys();
        }
    }
    return held(Key::escape);
}

char uip_getchar() {
    char character = 0;
    while (character == 0) {
        character = check_idcmp(true);
    }
    return character;
}
