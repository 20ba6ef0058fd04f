// MOVE.L and MOVEA.L.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x2>(std::span<HandlerPair> funcindex);
