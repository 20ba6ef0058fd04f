// SDL's key events as raw-key messages.
#pragma once

#include "host/keys.h"

#include <SDL.h>

#include <optional>

namespace host::sdl {

// Nothing for auto-repeat, and for keys that have no raw code here.
std::optional<KeyMessage> key_message(const SDL_KeyboardEvent& event);

} // namespace host::sdl
