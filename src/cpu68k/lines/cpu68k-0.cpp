// Immediate operands, single bits and MOVEP.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x0>(std::span<HandlerPair> funcindex);
