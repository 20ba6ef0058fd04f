// AND, the multiplications, ABCD and EXG.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xC>(std::span<HandlerPair> funcindex);
