// How the forms and their handlers get into the opcode tables.
#pragma once

#include "cpu68k/cpu68k.h"

#include <span>

// Enters the handlers of one opcode line's forms in `funcindex`, by form number. Each line is compiled on its
// own, in lines/.
template <unsigned Line>
void cpu68k_line_handlers(std::span<HandlerPair> funcindex);

// Fills the opcode tables afresh. Fails if a form leaves bits undefined or two forms claim one opcode.
bool cpu68k_claim_opcodes(std::span<const cpu68k_iibrec> forms, std::span<const HandlerPair> funcindex);
