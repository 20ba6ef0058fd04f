// How instructions and exceptions write memory, and use the stack. Reads are plain `mem68k_fetch`es.
#pragma once

#include "common/bus68k.h"
#include "common/endian.h"
#include "cpu68k/working_state.h"

constexpr bool cpu68k_in_ram(u32 address) {
    return (address & cpu68k_ram_start) == cpu68k_ram_start;
}

// Most stores go to the work RAM, and those bypass the page tables.
template <bus_width T>
void cpu68k_store(u32 address, std::type_identity_t<T> value) {
    if (cpu68k_in_ram(address)) [[likely]] {
        store_be<T>(&cpu68k_ram[address % cpu68k_ram_size], value);
    } else {
        mem68k_store<T>(address, value);
    }
}

template <bus_width T>
void cpu68k_push(std::type_identity_t<T> value) {
    reg68k_regs[reg_a7] -= sizeof(T);
    cpu68k_store<T>(reg68k_regs[reg_a7], value);
}

template <bus_width T>
T cpu68k_pop() {
    const u32 address = reg68k_regs[reg_a7];
    reg68k_regs[reg_a7] += sizeof(T);
    return mem68k_fetch<T>(address);
}
