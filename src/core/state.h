// Saved states: the whole machine in a numbered slot file in the current folder, named after the cartridge.
// Both saving and loading are for between fields only.
#pragma once

#include "common/state_transfer.h"

#include <ctime>

// Returns 0, or -1 with `errno` set and the slot as it was.
int state_save(int slot);

// Return 0, or -1 with `errno` set and the machine as it was: ENOENT for an empty slot, EINVAL for a
// file that is damaged, of another version or of a machine that cannot exist.
int state_load(int slot);
int state_loadfile(const char* path);

// When the slot was saved; 0 if it is empty.
std::time_t state_date(int slot);
