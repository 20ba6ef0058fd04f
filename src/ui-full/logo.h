// The Velmorant logo: rows of little-endian words with red in bits 0-4, green in 5-9 and blue in 10-14.
#pragma once

#include "common/types.h"

#include <array>

constexpr int logo_width = 282;
constexpr int logo_height = 40;

constexpr unsigned logo_redshift = 0;
constexpr unsigned logo_greenshift = 5;
constexpr unsigned logo_blueshift = 10;

// A zero byte follows the last pixel.
using LogoData = std::array<u8, logo_width * logo_height * 2 + 1>;

extern const LogoData logo;
