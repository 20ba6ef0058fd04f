// The instruction set as a table of forms.
#pragma once

#include "cpu68k/form.h"

#include <array>

constexpr int iibs_num = 1615;

extern const std::array<cpu68k_iibrec, iibs_num> iibs;
