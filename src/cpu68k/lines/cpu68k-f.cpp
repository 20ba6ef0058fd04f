// The line F trap.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xF>(std::span<HandlerPair> funcindex);
