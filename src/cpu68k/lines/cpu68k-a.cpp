// The line A trap.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xA>(std::span<HandlerPair> funcindex);
