/*
 * Runs Z80 instructions against a budget of T-states and connects the processor to its host
 * through handler lists, register contexts, reset and interrupts. A context has to be set before
 * anything runs, since it brings the memory base and the lists that accesses go through. z80_exec
 * then dispatches one opcode at a time and takes the T-states it returns from cCycles, while
 * dwElapsedTicks gathers the time run until the caller clears it.
 */
#include "z80/z80core.h"

#include "z80/z80decode.h"

#include <cstdlib>

using namespace z80;

namespace {

constexpr u32 vectored_mode = 2;

// During a run this already includes the unspent part of the budget. Neither a reset nor a new
// context clears it.
u32 dwElapsedTicks;

template <typename Region>
const Region* find_region(const Region* list, u32 address) {
    // The list must be terminated, as its length is not known here. Both bounds are inclusive, and
    // a null result leaves the fallback to the caller.
    for (; list->low != Region::end_mark; ++list) {
        if (list->low <= address && address <= list->high) {
            return list;
        }
    }
    return nullptr;
}

int execute_one() {
    return unprefixed_page[fetch_opcode()]();
}

// A prefix that is given up and an undefined ED pair cost nothing, so memory full of them would never use
// up a budget. A stretch longer than any real program has is therefore charged as so many NOPs.
[[gnu::cold]] int execute_until_charged() {
    constexpr int longest_free_stretch = 256;
    constexpr int nop_ticks = 4;
    // Counting starts at 1 because z80_exec has already run one free instruction. With 255 more
    // here the stretch reaches 256 and is charged 1024 T-states.
    for (int free = 1; free < longest_free_stretch; ++free) {
        if (const int ticks = execute_one(); ticks != 0) {
            return ticks;
        }
    }
    return longest_free_stretch * nop_ticks;
}

} // namespace

u8 z80::read_byte(u16 address) {
    const auto* region = find_region(z80MemoryRead, address);
    // The base is indexed by the full 16-bit address, so the list must cover whatever the base
    // memory does not hold.
    return region != nullptr ? region->handler(address, region) : m_rgbMemory[address];
}

void z80::write_byte(u16 address, u8 value) {
    if (const auto* region = find_region(z80MemoryWrite, address)) {
        region->handler(address, value, region);
    } else {
        m_rgbMemory[address] = value;
    }
}

u8 z80::read_port(u8 port) {
    constexpr u8 floating_bus = 0xFF;
    const auto* region = find_region(z80IoRead, port);
    return region != nullptr ? region->handler(port, region) : floating_bus;
}

void z80::write_port(u8 port, u8 value) {
    if (const auto* region = find_region(z80IoWrite, port)) {
        region->handler(port, value, region);
    }
}

void z80::end_run() {
    // With 60 of 100 T-states left, elapsed drops to 40 and the loop in z80_exec ends. If the
    // current instruction then returns 4, cCycles becomes -4 and the final correction makes
    // elapsed 44.
    dwElapsedTicks -= std::exchange(cCycles, 0);
}

void z80_reset() {
    InitTables();
    regAF = regBC = regDE = regHL = 0;
    m_regAF2 = m_regBC2 = m_regDE2 = m_regHL2 = 0;
    regIX = regIY = 0xFFFF;
    m_rgbStack = m_rgbOpcode = 0;
    m_regI = 0;
    m_regR = static_cast<u8>(std::rand());
    m_nIM = 0;
    m_iff1 = m_iff2 = m_fHalt = false;
    // Interrupt addresses that came with a context last only until the next reset.
    z80intAddr = z80_int_address;
    z80nmiAddr = z80_nmi_address;
}

void z80_setcontext(const cpuz80_context* context) {
    m_rgbMemory = context->base;
    z80MemoryRead = context->memoryRead;
    z80MemoryWrite = context->memoryWrite;
    z80IoRead = context->ioRead;
    z80IoWrite = context->ioWrite;
    m_iff1 = context->iff1 != 0;
    m_nIM = context->im <= vectored_mode ? context->im : 0;
    m_iff2 = context->iff2 != 0;
    // Only the low byte of `halted` counts, so 0x100 reads as not halted.
    m_fHalt = static_cast<u8>(context->halted) != 0;
    regAF = context->af;
    regBC = context->bc;
    regDE = context->de;
    regHL = context->hl;
    m_regAF2 = context->af2;
    m_regBC2 = context->bc2;
    m_regDE2 = context->de2;
    m_regHL2 = context->hl2;
    regIX = context->ix;
    regIY = context->iy;
    m_rgbStack = context->sp;
    m_rgbOpcode = context->pc;
    z80nmiAddr = context->nmiAddress;
    z80intAddr = context->intAddress;
    m_regI = context->i;
    m_regR = context->r;
}

void z80_getcontext(cpuz80_context* context) {
    *context = {
        .base = m_rgbMemory,
        .memoryRead = z80MemoryRead,
        .memoryWrite = z80MemoryWrite,
        .ioRead = z80IoRead,
        .ioWrite = z80IoWrite,
        .iff1 = m_iff1,
        .im = m_nIM,
        .iff2 = m_iff2,
        .halted = m_fHalt,
        .af = regAF,
        .bc = regBC,
        .de = regDE,
        .hl = regHL,
        .af2 = m_regAF2,
        .bc2 = m_regBC2,
        .de2 = m_regDE2,
        .hl2 = m_regHL2,
        .ix = regIX,
        .iy = regIY,
        .sp = m_rgbStack,
        .pc = m_rgbOpcode,
        .nmiAddress = z80nmiAddr,
        .intAddress = z80intAddr,
        .i = m_regI,
        .r = m_regR,
    };
}

// The whole budget is booked as elapsed at first, and what is left over is taken off at the end.
u32 z80_exec(int budget) {
    dwElapsedTicks += budget;
    cCycles = budget;
    while (cCycles > 0) {
        int ticks = execute_one();
        if (ticks == 0) {
            ticks = execute_until_charged();
        }
        cCycles -= ticks;
    }
    // An overrun leaves cCycles negative, which adds time: a budget of 10 spent on one instruction
    // of 15 ends at -5 and books 15. A budget of zero or less runs nothing and books nothing.
    dwElapsedTicks -= cCycles;
    return z80_exec_done;
}

u32 z80_elapsedticks(bool clear) {
    return clear ? std::exchange(dwElapsedTicks, 0) : dwElapsedTicks;
}

int z80_int(int bus) {
    if (!m_iff1) {
        return z80_int_dropped;
    }
    m_iff1 = m_iff2 = false;
    if (std::exchange(m_fHalt, false)) {
        // A halted processor stays at its HALT, so the return address must be moved past it, or
        // the interrupt routine would return into the halt.
        ++m_rgbOpcode;
    }
    push(m_rgbOpcode);
    // In mode 2, I = 0x12 and bus = 0 read the destination from 0x1200. The other modes ignore
    // `bus`. The old address must be pushed before this overwrites it.
    m_rgbOpcode = m_nIM == vectored_mode ? read_word(m_regI << 8 | bus) : z80intAddr;
    return z80_int_accepted;
}
