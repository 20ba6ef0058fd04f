#include "cpu68k/cpu68k.h"

#include "common/bus68k.h"

#include <algorithm>

cpu68k_regfile regs;
const u8* cpu68k_rom;
u32 cpu68k_romlen;
std::array<u8, cpu68k_ram_size + cpu68k_ram_spare> cpu68k_ram;
int cpu68k_clocks;
int cpu68k_frames;
bool cpu68k_frozen;

void cpu68k_endfield() {
    cpu68k_clocks = 0;
}
