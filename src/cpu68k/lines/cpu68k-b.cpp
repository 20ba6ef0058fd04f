// The comparisons and EOR.
#include "cpu68k/lines/handlers.h"

template void cpu68k_line_handlers<0xB>(std::span<HandlerPair> funcindex);
