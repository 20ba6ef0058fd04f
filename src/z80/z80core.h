// The Z80 processor, knowing nothing of the console. There is one; none of these functions may be
// called from a handler that it is in the middle of calling.
#pragma once

#include "common/types.h"

#include <limits>
#include <type_traits>

// Instructions are read straight from the memory base, which repeats at this size.
constexpr unsigned z80_code_size = 0x2000;

// Where interrupts lead after a reset.
constexpr u16 z80_int_address = 0x38;
constexpr u16 z80_nmi_address = 0x66;

enum class Z80Access { read, write };

// One record of a handler list, in which the first match wins. An empty record, `{}`, ends the list.
template <typename Bound, Z80Access Access>
struct Z80Region {
    using Reader = u8 (*)(u32 address, const Z80Region* record);
    using Writer = void (*)(u32 address, u8 value, const Z80Region* record);
    static constexpr Bound end_mark = std::numeric_limits<Bound>::max();

    Bound low = end_mark;
    Bound high = end_mark; // inclusive
    std::conditional_t<Access == Z80Access::read, Reader, Writer> handler = nullptr;
    void* user = nullptr;
};

template <Z80Access Access>
using cpuz80_memregion = Z80Region<u32, Access>;

template <Z80Access Access>
using cpuz80_portregion = Z80Region<u16, Access>;

struct cpuz80_context {
    u8* base; // holds the code, and the data at every address that the memory lists leave out
    const cpuz80_memregion<Z80Access::read>* memoryRead;
    const cpuz80_memregion<Z80Access::write>* memoryWrite;
    const cpuz80_portregion<Z80Access::read>* ioRead;
    const cpuz80_portregion<Z80Access::write>* ioWrite;
    u32 iff1, im, iff2, halted;
    u16 af, bc, de, hl;
    u16 af2, bc2, de2, hl2;
    u16 ix, iy, sp, pc;
    u16 nmiAddress, intAddress;
    u8 i, r;

    bool operator==(const cpuz80_context&) const = default;
};

// Resets the registers, with R taken from `rand`. The memory base and the lists stay as they were set.
void z80_reset();

// Any register values are safe to set; an interrupt mode that does not exist becomes 0.
void z80_setcontext(const cpuz80_context* context);
void z80_getcontext(cpuz80_context* context);

constexpr u32 z80_exec_done = 0x80000000;

// Runs whole instructions until `budget` T-states are spent or the program halts or idles.
// Always returns `z80_exec_done`; `z80_elapsedticks` tells how long it ran.
u32 z80_exec(int budget);

// The T-states executed since the count was last cleared.
u32 z80_elapsedticks(bool clear);

constexpr int z80_int_accepted = 0;
constexpr int z80_int_dropped = -1;

// Offers a maskable interrupt with `bus` on the data bus. It is not remembered if interrupts are disabled.
int z80_int(int bus);
