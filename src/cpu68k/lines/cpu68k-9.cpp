// SUB, SUBA and SUBX.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x9>(std::span<HandlerPair> funcindex);
