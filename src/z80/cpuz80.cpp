#include "z80/cpuz80.h"

#include "common/busz80.h"
#include "cpu68k/cpu68k.h"

#include <algorithm>
#include <utility>

bool cpuz80_on = true;
bool cpuz80_active = false;
bool cpuz80_resetting = true;
u32 cpuz80_bank = 0;
std::array<u8, cpuz80_ram_size> cpuz80_ram;
cpuz80_context cpuz80_z80;

namespace {

// The Z80 makes 7 T-states in 15 clocks of the 68000.
constexpr int ratio_ticks = 7;
constexpr int ratio_clocks = 15;

constexpr u32 bank_mask = 0xFF8000;
constexpr unsigned bank_top_bit = 23;

int cpuz80_lastsync = 0; // the 68000 clock up to which the Z80 counts as run
bool executing = false;
bool reset_waiting = false;

u8 cpuz80_read_actual(u32 address, const cpuz80_memregion<Z80Access::read>* /*record*/) {
    return memz80_fetch_byte[low_word(address) >> memz80_page_shift](address);
}

void cpuz80_write_actual(u32 address, u8 value, const cpuz80_memregion<Z80Access::write>* /*record*/) {
    memz80_store_byte[low_word(address) >> memz80_page_shift](address, value);
}

// Nothing in the console is wired to the Z80's ports.
u8 cpuz80_ioread_actual(u32 /*port*/, const cpuz80_portregion<Z80Access::read>* /*record*/) {
    return 0;
}

void cpuz80_iowrite_actual(u32 /*port*/, u8 /*value*/, const cpuz80_portregion<Z80Access::write>* /*record*/) {}

constexpr std::array<cpuz80_memregion<Z80Access::read>, 2> cpuz80_read{{{0x0000, 0xFFFF, cpuz80_read_actual}, {}}};
constexpr std::array<cpuz80_memregion<Z80Access::write>, 2> cpuz80_write{{{0x0000, 0xFFFF, cpuz80_write_actual}, {}}};
constexpr std::array<cpuz80_portregion<Z80Access::read>, 2> cpuz80_ioread{{{0x00, 0xFF, cpuz80_ioread_actual}, {}}};
constexpr std::array<cpuz80_portregion<Z80Access::write>, 2> cpuz80_iowrite{{{0x00, 0xFF, cpuz80_iowrite_actual}, {}}};

// Spans every call in which the core accesses memory: through its window the Z80 can reach its own
// bus-request and reset lines, and so call back into this module.
class InsideCore {
public:
    InsideCore() { executing = true; }
    ~InsideCore() {
        executing = false;
        if (std::exchange(reset_waiting, false)) {
            z80_reset();
        }
    }
    InsideCore(const InsideCore&) = delete;
    InsideCore& operator=(const InsideCore&) = delete;
};

} // namespace

int cpuz80_init() {
    cpuz80_reset();
    return 0;
}

void cpuz80_reset() {
    cpuz80_ram.fill(0);
    cpuz80_bank = 0;
    cpuz80_active = false;
    cpuz80_lastsync = 0;
    cpuz80_z80 = {};
    cpuz80_z80.base = cpuz80_ram.data();
    cpuz80_z80.memoryRead = cpuz80_read.data();
    cpuz80_z80.memoryWrite = cpuz80_write.data();
    cpuz80_z80.ioRead = cpuz80_ioread.data();
    cpuz80_z80.ioWrite = cpuz80_iowrite.data();
    // A saved state has no record of these two, and loading one hands this context back to the core.
    cpuz80_z80.intAddress = z80_int_address;
    cpuz80_z80.nmiAddress = z80_nmi_address;
    z80_setcontext(&cpuz80_z80);
    cpuz80_resetcpu();
}

void cpuz80_updatecontext() {
    cpuz80_bank &= bank_mask;
    z80_setcontext(&cpuz80_z80);
}

void cpuz80_sync() {
    if (executing) {
        return;
    }
    if (!cpuz80_on || !cpuz80_active || cpuz80_resetting) {
        cpuz80_lastsync = cpu68k_clocks;
        return;
    }
    const InsideCore inside;
    z80_exec(std::max(cpu68k_clocks - cpuz80_lastsync, 0) * ratio_ticks / ratio_clocks);
    cpuz80_lastsync += static_cast<int>(z80_elapsedticks(true)) * ratio_clocks / ratio_ticks;
}

int cpuz80_interrupt() {
    if (cpuz80_resetting) {
        return 0;
    }
    if (executing) {
        return z80_int_dropped;
    }
    const InsideCore inside;
    return z80_int(0);
}

void cpuz80_endfield() {
    cpuz80_lastsync = 0;
}

void cpuz80_start() {
    cpuz80_sync();
    cpuz80_active = true;
}

void cpuz80_stop() {
    cpuz80_sync();
    cpuz80_active = false;
}

void cpuz80_resetcpu() {
    if (executing) {
        reset_waiting = true;
    } else {
        z80_reset();
    }
    cpuz80_resetting = true;
}

void cpuz80_unresetcpu() {
    cpuz80_resetting = false;
}

void cpuz80_bankwrite(u32 value) {
    cpuz80_bank = (value & 1) << bank_top_bit | (cpuz80_bank >> 1 & bank_mask);
}

bool cpuz80_executing() {
    return executing;
}
