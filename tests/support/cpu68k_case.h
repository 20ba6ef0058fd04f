// Runs a single-instruction case for the 68000 on the flat bus, which must be installed.
#pragma once

#include "support/vectors.h"

#include <functional>
#include <string>

enum class FlagCheck { exact, ignored };

// Sets up `regs` and the memory, calls `run` to carry out the instruction on them, and returns what came out
// wrong, or nothing. A register that the case does not name is 0.
std::string check_cpu68k_case(const VectorCase& vector, const std::function<void()>& run,
                              FlagCheck flags = FlagCheck::exact);
