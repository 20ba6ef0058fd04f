// MOVE.W and MOVEA.W.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x3>(std::span<HandlerPair> funcindex);
