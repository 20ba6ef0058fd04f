// ADD, ADDA and ADDX.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xD>(std::span<HandlerPair> funcindex);
