// Single operands, the status register, jumps, traps and register lists.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x4>(std::span<HandlerPair> funcindex);
