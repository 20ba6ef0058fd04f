// ADDQ, SUBQ, Scc and DBcc.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0x5>(std::span<HandlerPair> funcindex);
