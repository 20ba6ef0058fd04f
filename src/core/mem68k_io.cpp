#include "core/mem68k_io.h"

#include "core/mem68k.h"
#include "sound/velsound.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

std::array<mem68k_padstate, 2> mem68k_cont;

namespace {

constexpr u32 version_register = 0xA10001;
constexpr u32 port1_data = 0xA10003;
constexpr u32 port2_data = 0xA10005;
constexpr u32 expansion_data = 0xA10007;
constexpr u32 port1_control = 0xA10009;
constexpr u32 port2_control = 0xA1000B;
constexpr u32 expansion_control = 0xA1000D;
constexpr u32 z80_bus_request = 0xA11100;
constexpr u32 z80_reset_line = 0xA11200;

// What the 68000 last wrote to the data and the control registers of the two controller ports and the
// expansion port. A set bit of a control register makes that pin an output of the console.
u8 mem68k_cont1output;
u8 mem68k_cont2output;
u8 mem68k_contEoutput;
u8 mem68k_cont1ctrl;
u8 mem68k_cont2ctrl;
u8 mem68k_contEctrl;

// A pad pulls the pin of a held button low. TH chooses which buttons have the six pins; while it is low,
// two of them are always low, which is how a game knows that a pad is there.
u8 pad_pins(const mem68k_padstate& pad, bool th) {
    const auto low = th ? std::array{pad.up, pad.down, pad.left, pad.right, pad.b, pad.c}
                        : std::array{pad.up, pad.down, true, true, pad.a, pad.start};
    u8 pins = 0;
    for (unsigned pin = 0; pin < low.size(); ++pin) {
        pins |= low[pin] ? 0 : 1 << pin;
    }
    return pins;
}

u8 pad_port_data(const mem68k_padstate& pad, u8 output, u8 ctrl) {
    const bool th = bit(output, 6);
    return (pad_pins(pad, th) & ~ctrl) | (output & ctrl);
}

u8 version() {
    constexpr u8 no_expansion_unit = 0x20;
    constexpr u8 pal = 0x40;
    constexpr u8 overseas = 0x80;
    return no_expansion_unit | (vdp_pal ? pal : 0) | (vdp_overseas ? overseas : 0);
}

void request_z80_bus(bool request) {
    if (request) {
        cpuz80_stop();
    } else {
        cpuz80_start();
    }
}

// The YM2612 hangs on the same reset line.
void release_z80_reset(bool release) {
    if (release) {
        cpuz80_unresetcpu();
    } else {
        cpuz80_resetcpu();
        sound_velreset();
    }
}

} // namespace

void mem68k_init_io() {
    mem68k_cont1output = mem68k_cont2output = mem68k_contEoutput = 0;
    mem68k_cont1ctrl = mem68k_cont2ctrl = mem68k_contEctrl = 0;
    mem68k_cont = {};
}

u32 mem68k_fetch_io_byte(u32 address) {
    switch (address) {
    case version_register: return version();
    case port1_data: return pad_port_data(mem68k_cont[0], mem68k_cont1output, mem68k_cont1ctrl);
    case port2_data: return pad_port_data(mem68k_cont[1], mem68k_cont2output, mem68k_cont2ctrl);
    case expansion_data: return mem68k_contEoutput & mem68k_contEctrl; // nothing is attached
    case port1_control: return mem68k_cont1ctrl;
    case port2_control: return mem68k_cont2ctrl;
    case expansion_control: return mem68k_contEctrl;
    default: return 0;
    }
}

void mem68k_store_io_byte(u32 address, u32 value) {
    switch (address) {
    case port1_data: mem68k_cont1output = value; break;
    case port2_data: mem68k_cont2output = value; break;
    case expansion_data: mem68k_contEoutput = value; break;
    case port1_control: mem68k_cont1ctrl = value; break;
    case port2_control: mem68k_cont2ctrl = value; break;
    case expansion_control: mem68k_contEctrl = value; break;
    default: break;
    }
}

// The registers are the low bytes of their words, so a word at an odd address meets none.
u32 mem68k_fetch_io_word(u32 address) {
    return mem68k_fetch_io_byte(address + 1);
}

void mem68k_store_io_word(u32 address, u32 value) {
    mem68k_store_io_byte(address + 1, low_byte(value));
}

u32 mem68k_fetch_io_long(u32 address) {
    return make_long(mem68k_fetch_io_word(address), mem68k_fetch_io_word(address + 2));
}

void mem68k_store_io_long(u32 address, u32 value) {
    mem68k_store_io_word(address, high_word(value));
    mem68k_store_io_word(address + 2, low_word(value));
}

u32 mem68k_fetch_ctrl_byte(u32 address) {
    return address == z80_bus_request && cpuz80_active ? 1 : 0;
}

u32 mem68k_fetch_ctrl_word(u32 address) {
    return make_word(mem68k_fetch_ctrl_byte(address), 0);
}

void mem68k_store_ctrl_byte(u32 address, u32 value) {
    if (address == z80_bus_request) {
        request_z80_bus(bit(value, 0));
    } else if (address == z80_reset_line) {
        release_z80_reset(bit(value, 0));
    }
}

void mem68k_store_ctrl_word(u32 address, u32 value) {
    if (address == z80_bus_request) {
        request_z80_bus(value == 0x0100); // no other word is a request
    } else {
        mem68k_store_ctrl_byte(address, high_byte(value));
    }
}
