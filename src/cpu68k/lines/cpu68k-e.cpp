// Shifts and rotations.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xE>(std::span<HandlerPair> funcindex);
