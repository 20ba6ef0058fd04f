// MOVEQ.
#include "cpu68k/lines/handlers.h"

// Takes the forms whose `match_bits` lie from 0x7000 to 0x7FFF.
template void cpu68k_line_handlers<0x7>(std::span<HandlerPair> funcindex);
