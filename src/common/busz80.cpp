/*
 * Defines the Z80's read and write tables, null until filled.
 */
#include "common/busz80.h"

std::array<memz80_fetch_handler, memz80_pages> memz80_fetch_byte;
std::array<memz80_store_handler, memz80_pages> memz80_store_byte;
