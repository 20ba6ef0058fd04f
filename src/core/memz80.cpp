/*
 * Fills the two tables through which the Z80 reaches its bus, with one fetch and one store handler
 * for each 256-byte page. The handlers take the full address and pass the access on to the Z80's
 * RAM, a sound chip, the bank register or the 68000's bus. A bank write decides which part of the
 * 68000's bus later accesses from 0x8000 up will meet.
 */
#include "core/memz80.h"

#include "common/bus68k.h"
#include "sound/velsound.h"
#include "z80/cpuz80.h"

namespace {

constexpr u16 fm_ports = 0x4000;
constexpr u16 fm_ports_end = 0x4004;
constexpr u16 psg_port = 0x7F11;
constexpr u16 window = 0x8000;

u8 memz80_fetch_bad_byte(u16 /*address*/) {
    return 0;
}

void memz80_store_bad_byte(u16 /*address*/, u8 /*value*/) {}

u8 memz80_fetch_sram_byte(u16 address) {
    return cpuz80_ram[address & cpuz80_ram_mask];
}

void memz80_store_sram_byte(u16 address, u8 value) {
    cpuz80_ram[address & cpuz80_ram_mask] = value;
}

// The page runs to 0x40FF, but only its first four addresses are ports: 0x4002 is passed on as 2,
// while 0x4004 reads as 0.
u8 memz80_fetch_yam_byte(u16 address) {
    return address < fm_ports_end ? sound_ym2612fetch(address - fm_ports) : 0;
}

void memz80_store_yam_byte(u16 address, u8 value) {
    if (address < fm_ports_end) {
        sound_ym2612store(address - fm_ports, value);
    }
}

void memz80_store_bank_byte(u16 /*address*/, u8 value) {
    cpuz80_bankwrite(value);
}

void memz80_store_psg_byte(u16 address, u8 value) {
    if (address == psg_port) {
        sound_sn76496store(value);
    }
}

// The OR works as an addition only while the low 15 bits of the bank are clear: bank 0xFF8000 and
// address 0x8123 give 0xFF8123.
u32 through_window(u16 address) {
    return cpuz80_bank | (address - window);
}

u8 memz80_fetch_mem_byte(u16 address) {
    return mem68k_fetch<u8>(through_window(address));
}

void memz80_store_mem_byte(u16 address, u8 value) {
    mem68k_store<u8>(through_window(address), value);
}

struct memz80_region {
    u16 start_page;
    u16 end_page; // the page after the last
    memz80_fetch_handler fetch_byte;
    memz80_store_handler store_byte;
};

// The regions must cover pages 0x00 to 0xFF without a gap, since a page left out gets no handler
// from memz80_init.
constexpr auto memz80_def = std::to_array<memz80_region>({
    {0x00, 0x40, memz80_fetch_sram_byte, memz80_store_sram_byte},
    {0x40, 0x41, memz80_fetch_yam_byte, memz80_store_yam_byte},
    {0x41, 0x60, memz80_fetch_bad_byte, memz80_store_bad_byte},
    {0x60, 0x70, memz80_fetch_bad_byte, memz80_store_bank_byte},
    {0x70, 0x7F, memz80_fetch_bad_byte, memz80_store_bad_byte},
    {0x7F, 0x80, memz80_fetch_bad_byte, memz80_store_psg_byte},
    {0x80, 0x100, memz80_fetch_mem_byte, memz80_store_mem_byte},
});

} // namespace

int memz80_init() {
    for (const memz80_region& region : memz80_def) {
        for (unsigned page = region.start_page; page < region.end_page; ++page) {
            memz80_fetch_byte[page] = region.fetch_byte;
            memz80_store_byte[page] = region.store_byte;
        }
    }
    return 0;
}
