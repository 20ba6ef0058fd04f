/*
 * Decides what answers when the 68000 reads, writes or fetches code, page by page. Small handlers,
 * one for each kind of device and width of access, reach the ROM, the work RAM, the Z80's memory
 * and the sound and video ports. `mem68k_def` assigns them to ranges of pages, and `mem68k_init`
 * spreads those rows over the lookup tables, one entry per page. It has to run before any access
 * goes through the tables. The handlers then choose by the address within their page, since
 * several ports can share one.
 */
#include "core/mem68k.h"

#include "common/endian.h"
#include "core/mem68k_io.h"
#include "cpu68k/cpu68k.h"
#include "sound/velsound.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

namespace {

// Where nothing answers, a read gives 0 and a write is lost; code is fetched from the start of the ROM.

const u8* mem68k_memptr_bad(u32 /*address*/) {
    return cpu68k_rom;
}

u32 mem68k_fetch_bad(u32 /*address*/) {
    return 0;
}

void mem68k_store_bad(u32 /*address*/, u32 /*value*/) {}

// The ROM and the work RAM both have spare bytes behind them, so only an access's first byte is checked.

const u8* mem68k_memptr_rom(u32 address) {
    return address < cpu68k_romlen ? cpu68k_rom + address : cpu68k_rom;
}

template <bus_width T>
u32 mem68k_fetch_rom(u32 address) {
    return address < cpu68k_romlen ? load_be<T>(cpu68k_rom + address) : 0;
}

const u8* mem68k_memptr_ram(u32 address) {
    // The low 16 bits alone choose the byte, so the 64 KB repeat through the whole region:
    // 0xE01234 and 0xFF1234 are the same place.
    return &cpu68k_ram[low_word(address)];
}

template <bus_width T>
u32 mem68k_fetch_ram(u32 address) {
    return load_be<T>(&cpu68k_ram[low_word(address)]);
}

template <bus_width T>
void mem68k_store_ram(u32 address, u32 value) {
    store_be<T>(&cpu68k_ram[low_word(address)], value);
}

// The Z80's side of the bus is eight bits wide: a word moves one byte only, though a long moves four.

u8& z80_byte(u32 address) {
    // The mask is applied to each byte separately, so a long that starts near the end of this
    // memory wraps to its start instead of running past it.
    return cpuz80_ram[address & cpuz80_ram_mask];
}

u16 in_both_halves(u8 byte) {
    return make_word(byte, byte);
}

u32 mem68k_fetch_sram_byte(u32 address) {
    return z80_byte(address);
}

u32 mem68k_fetch_sram_word(u32 address) {
    // The single byte read appears twice: 0x5A is returned as 0x5A5A, and the byte at the next
    // address plays no part.
    return in_both_halves(z80_byte(address));
}

u32 mem68k_fetch_sram_long(u32 address) {
    return make_long(make_word(z80_byte(address), z80_byte(address + 1)),
                     make_word(z80_byte(address + 2), z80_byte(address + 3)));
}

void mem68k_store_sram_byte(u32 address, u32 value) {
    z80_byte(address) = value;
}

void mem68k_store_sram_word(u32 address, u32 value) {
    // Storing 0x1234 writes 0x12 here and leaves the next byte as it was.
    z80_byte(address) = high_byte(value);
}

void mem68k_store_sram_long(u32 address, u32 value) {
    for (u32 i = 0; i < 4; ++i) {
        // The highest byte goes first: the shifts are 24, 16, 8 and 0, so 0x11223344 leaves 0x11
        // at `address` and 0x44 at `address + 3`.
        z80_byte(address + i) = bits(value, 24 - 8 * i, 8);
    }
}

constexpr u32 fm_ports = 0xA04000;
constexpr u32 fm_port_count = 4;

u32 mem68k_fetch_yam_byte(u32 address) {
    // An address below the ports would wrap to a huge number, so the one comparison that follows
    // checks both ends of the range.
    const u32 port = address - fm_ports;
    return port < fm_port_count ? sound_ym2612fetch(port) : 0;
}

void mem68k_store_yam_byte(u32 address, u32 value) {
    if (const u32 port = address - fm_ports; port < fm_port_count) {
        sound_ym2612store(port, value);
    }
}

constexpr u32 bank_register = 0xA06000;

void mem68k_store_bank_byte(u32 address, u32 value) {
    if (address == bank_register) {
        cpuz80_bankwrite(value);
    }
}

void mem68k_store_bank_word(u32 address, u32 value) {
    // The high byte of a word belongs to the even address, so a word written to 0xA06000 reaches
    // the register with its upper half.
    mem68k_store_bank_byte(address, high_byte(value));
}

// The data and the control port each answer on two words.
constexpr u32 vdp_data_port = 0xC00000;
constexpr u32 vdp_control_port = 0xC00004;
constexpr u32 vdp_hv_counter = 0xC00008;
constexpr u32 psg_port = 0xC00011;

// Drops the lowest bit, so that an odd address counts as the word that contains it. Byte reads
// pass their address on unchanged and rely on this: 0xC00009 still finds the counter at 0xC00008.
u32 word_address(u32 address) {
    return address & ~1U;
}

// The line count moves on at the horizontal-interrupt point, ahead of the line itself.
u16 hv_counter() {
    // `vdp_event` is the event still pending, so a value above `line_event_hint` means that point
    // has passed. The result is cut to eight bits: on the line before the picture the difference
    // is -1, which reads as 0xFF, and then as 0 once the point is behind.
    u8 line = vdp_line - vdp_visstartline + (vdp_event > line_event_hint ? 1 : 0);
    if (vdp_interlaced()) {
        line &= ~1U;
    }
    return make_word(line, vdp_gethpos());
}

u32 mem68k_fetch_vdp_word(u32 address) {
    // The tests run in ascending order, so each needs only an upper bound: 0xC00000 to 0xC00003 is
    // data, and 0xC00004 to 0xC00007 is status.
    if (address < vdp_control_port) {
        return vdp_fetchdata();
    }
    if (address < vdp_hv_counter) {
        return vdp_status();
    }
    return word_address(address) == vdp_hv_counter ? hv_counter() : 0;
}

u32 mem68k_fetch_vdp_byte(u32 address) {
    // A byte read performs the whole word read, with whatever that does to the port, and then
    // picks a half: the even address gets the high byte, the odd one the low byte.
    const u16 word = mem68k_fetch_vdp_word(address);
    return bit(address, 0) ? low_byte(word) : high_byte(word);
}

u32 mem68k_fetch_vdp_long(u32 address) {
    if (word_address(address) != vdp_data_port) {
        return 0;
    }
    // The first word needs a statement of its own, because C++ does not fix the order in which
    // arguments are evaluated and the two words could change places.
    const u16 first = vdp_fetchdata();
    return make_long(first, vdp_fetchdata());
}

void mem68k_store_vdp_word(u32 address, u32 value) {
    if (address < vdp_control_port) {
        vdp_storedata(value);
    } else if (address < vdp_hv_counter) {
        vdp_storectrl(value);
    }
}

void mem68k_store_vdp_byte(u32 address, u32 value) {
    // This must be tested first, because the word handler ignores addresses this high. Any other
    // byte is doubled into a word, 0x12 becoming 0x1212, whichever half it was aimed at.
    if (address == psg_port) {
        sound_sn76496store(value);
    } else {
        mem68k_store_vdp_word(address, in_both_halves(value));
    }
}

void mem68k_store_vdp_long(u32 address, u32 value) {
    // A long is taken only at the first word of a port, and both halves go to that port, the high
    // one first. One that starts at 0xC00002 or 0xC00006 is lost.
    if (word_address(address) == vdp_data_port || word_address(address) == vdp_control_port) {
        mem68k_store_vdp_word(address, high_word(value));
        mem68k_store_vdp_word(address, low_word(value));
    }
}

// One row of the map, a half-open range of pages with its handlers. The defaults stand in for
// whatever a row leaves out, so no entry is ever null.
struct mem68k_region {
    u16 start_page;
    u16 end_page; // the page after the last
    mem68k_memptr_handler memptr = mem68k_memptr_bad;
    mem68k_fetch_handler fetch_byte = mem68k_fetch_bad;
    mem68k_fetch_handler fetch_word = mem68k_fetch_bad;
    mem68k_fetch_handler fetch_long = mem68k_fetch_bad;
    mem68k_store_handler store_byte = mem68k_store_bad;
    mem68k_store_handler store_word = mem68k_store_bad;
    mem68k_store_handler store_long = mem68k_store_bad;
};

// A later region takes its pages from the earlier ones. An access that a region does not name is unmapped.
constexpr auto mem68k_def = std::to_array<mem68k_region>({
    {.start_page = 0x000,
     .end_page = 0x400,
     .memptr = mem68k_memptr_rom,
     .fetch_byte = mem68k_fetch_rom<u8>,
     .fetch_word = mem68k_fetch_rom<u16>,
     .fetch_long = mem68k_fetch_rom<u32>},
    {.start_page = 0x400, .end_page = 0x1000},
    {.start_page = 0xA00,
     .end_page = 0xA10,
     .fetch_byte = mem68k_fetch_sram_byte,
     .fetch_word = mem68k_fetch_sram_word,
     .fetch_long = mem68k_fetch_sram_long,
     .store_byte = mem68k_store_sram_byte,
     .store_word = mem68k_store_sram_word,
     .store_long = mem68k_store_sram_long},
    {.start_page = 0xA04, .end_page = 0xA05, .fetch_byte = mem68k_fetch_yam_byte, .store_byte = mem68k_store_yam_byte},
    {.start_page = 0xA06,
     .end_page = 0xA07,
     .store_byte = mem68k_store_bank_byte,
     .store_word = mem68k_store_bank_word},
    {.start_page = 0xA0C, .end_page = 0xA10},
    {.start_page = 0xA10,
     .end_page = 0xA11,
     .fetch_byte = mem68k_fetch_io_byte,
     .fetch_word = mem68k_fetch_io_word,
     .fetch_long = mem68k_fetch_io_long,
     .store_byte = mem68k_store_io_byte,
     .store_word = mem68k_store_io_word,
     .store_long = mem68k_store_io_long},
    {.start_page = 0xA11,
     .end_page = 0xA12,
     .fetch_byte = mem68k_fetch_ctrl_byte,
     .fetch_word = mem68k_fetch_ctrl_word,
     .store_byte = mem68k_store_ctrl_byte,
     .store_word = mem68k_store_ctrl_word},
    {.start_page = 0xC00,
     .end_page = 0xC01,
     .fetch_byte = mem68k_fetch_vdp_byte,
     .fetch_word = mem68k_fetch_vdp_word,
     .fetch_long = mem68k_fetch_vdp_long,
     .store_byte = mem68k_store_vdp_byte,
     .store_word = mem68k_store_vdp_word,
     .store_long = mem68k_store_vdp_long},
    {.start_page = 0xE00,
     .end_page = 0x1000,
     .memptr = mem68k_memptr_ram,
     .fetch_byte = mem68k_fetch_ram<u8>,
     .fetch_word = mem68k_fetch_ram<u16>,
     .fetch_long = mem68k_fetch_ram<u32>,
     .store_byte = mem68k_store_ram<u8>,
     .store_word = mem68k_store_ram<u16>,
     .store_long = mem68k_store_ram<u32>},
});

} // namespace

// Rows are applied in order and each replaces all seven entries of a page. Page 0xA04 is first
// unmapped, then Z80 memory, and finally the FM ports, where a word access is unmapped again
// rather than left to the Z80 handlers. The first two rows cover all 0x1000 pages, so none stays
// unset. The result is always 0.
int mem68k_init() {
    for (const mem68k_region& region : mem68k_def) {
        for (unsigned page = region.start_page; page < region.end_page; ++page) {
            mem68k_memptr[page] = region.memptr;
            mem68k_fetch_byte[page] = region.fetch_byte;
            mem68k_fetch_word[page] = region.fetch_word;
            mem68k_fetch_long[page] = region.fetch_long;
            mem68k_store_byte[page] = region.store_byte;
            mem68k_store_word[page] = region.store_word;
            mem68k_store_long[page] = region.store_long;
        }
    }
    mem68k_init_io();
    return 0;
}
