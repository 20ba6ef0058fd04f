/*
 * Turns SDL key events into raw-key messages by looking up their scancodes in a fixed table. The
 * lookup keeps no state: `key_message` turns repeats away first, then searches the pairs from the
 * top and stops at the first match. A press and its release find the same key and differ only in
 * the flag beside it. A key without a pair gives nothing, so supporting another one takes no more
 * than a new pair.
 */
#include "host/sdl/keyboard.h"

#include <array>

namespace host::sdl {

namespace {

struct Binding {
    SDL_Scancode position;
    Key key;
};

// Raw codes name places on the keyboard, whatever its layout prints on them; so do scancodes.
constexpr auto bindings = std::to_array<Binding>({
    {SDL_SCANCODE_1, Key::digit1},      {SDL_SCANCODE_2, Key::digit2},
    {SDL_SCANCODE_3, Key::digit3},      {SDL_SCANCODE_4, Key::digit4},
    {SDL_SCANCODE_5, Key::digit5},      {SDL_SCANCODE_6, Key::digit6},
    {SDL_SCANCODE_7, Key::digit7},      {SDL_SCANCODE_8, Key::digit8},
    {SDL_SCANCODE_9, Key::digit9},      {SDL_SCANCODE_0, Key::digit0},
    {SDL_SCANCODE_Q, Key::q},           {SDL_SCANCODE_W, Key::w},
    {SDL_SCANCODE_E, Key::e},           {SDL_SCANCODE_R, Key::r},
    {SDL_SCANCODE_T, Key::t},           {SDL_SCANCODE_Y, Key::y},
    {SDL_SCANCODE_U, Key::u},           {SDL_SCANCODE_I, Key::i},
    {SDL_SCANCODE_O, Key::o},           {SDL_SCANCODE_P, Key::p},
    {SDL_SCANCODE_A, Key::a},           {SDL_SCANCODE_S, Key::s},
    {SDL_SCANCODE_D, Key::d},           {SDL_SCANCODE_F, Key::f},
    {SDL_SCANCODE_G, Key::g},           {SDL_SCANCODE_H, Key::h},
    {SDL_SCANCODE_J, Key::j},           {SDL_SCANCODE_K, Key::k},
    {SDL_SCANCODE_L, Key::l},           {SDL_SCANCODE_Z, Key::z},
    {SDL_SCANCODE_X, Key::x},           {SDL_SCANCODE_C, Key::c},
    {SDL_SCANCODE_V, Key::v},           {SDL_SCANCODE_B, Key::b},
    {SDL_SCANCODE_N, Key::n},           {SDL_SCANCODE_M, Key::m},
    {SDL_SCANCODE_COMMA, Key::comma},   {SDL_SCANCODE_PERIOD, Key::full_stop},
    {SDL_SCANCODE_SLASH, Key::slash},   {SDL_SCANCODE_RETURN, Key::enter},
    {SDL_SCANCODE_ESCAPE, Key::escape}, {SDL_SCANCODE_DELETE, Key::del},
    {SDL_SCANCODE_UP, Key::up},         {SDL_SCANCODE_DOWN, Key::down},
    {SDL_SCANCODE_RIGHT, Key::right},   {SDL_SCANCODE_LEFT, Key::left},
    {SDL_SCANCODE_F1, Key::f1},         {SDL_SCANCODE_F2, Key::f2},
    {SDL_SCANCODE_F3, Key::f3},         {SDL_SCANCODE_F4, Key::f4},
    {SDL_SCANCODE_F5, Key::f5},         {SDL_SCANCODE_F6, Key::f6},
    {SDL_SCANCODE_F7, Key::f7},         {SDL_SCANCODE_F8, Key::f8},
    {SDL_SCANCODE_F9, Key::f9},         {SDL_SCANCODE_F10, Key::f10},
    {SDL_SCANCODE_F12, Key::help},
});

} // namespace

// Pressing F12 gives `Key::help` with true, and letting it go gives `Key::help` with false. F11
// has no pair, so the search runs out and returns nothing.
std::optional<KeyMessage> key_message(const SDL_KeyboardEvent& event) {
    // SDL marks the key-downs that it makes up while a key is held; without this test they would
    // pass for fresh presses.
    if (event.repeat != 0) {
        return std::nullopt;
    }
    for (const Binding& binding : bindings) {
        // On a German layout the key printed Z lies at `SDL_SCANCODE_Y`, so it gives `Key::y`.
        if (binding.position == event.keysym.scancode) {
            return KeyMessage{binding.key, event.state == SDL_PRESSED};
        }
    }
    return std::nullopt;
}

} // namespace host::sdl
