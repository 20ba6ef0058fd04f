// OR, the divisions and SBCD.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x8>(std::span<HandlerPair> funcindex);
