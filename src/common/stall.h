// The scheduler's one service to the chips.
#pragma once

// Holds the 68000 for as long as a transfer of `bytes` to the VDP takes, while the lines go on.
void event_freeze(int bytes);
