/*
 * Defines the seven handler tables of the 68000's bus, whose entries are null until they are
 * filled.
 */
#include "common/bus68k.h"

mem68k_table<mem68k_memptr_handler> mem68k_memptr;
mem68k_table<mem68k_fetch_handler> mem68k_fetch_byte;
mem68k_table<mem68k_fetch_handler> mem68k_fetch_word;
mem68k_table<mem68k_fetch_handler> mem68k_fetch_long;
mem68k_table<mem68k_store_handler> mem68k_store_byte;
mem68k_table<mem68k_store_handler> mem68k_store_word;
mem68k_table<mem68k_store_handler> mem68k_store_long;
