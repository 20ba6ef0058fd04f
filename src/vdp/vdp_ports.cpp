// The control and data ports, and the three kinds of DMA that they start.
#include "common/endian.h"
#include "common/stall.h"
#include "cpu68k/cpu68k.h"
#include "vdp/vdp.h"

#include <algorithm>

u8 vdp_ctrlflag;
u16 vdp_first;
u16 vdp_second;
int vdp_code;
u16 vdp_address;
int vdp_dmabytes;
int vdp_dmasteps;

namespace {

// The values of `vdp_code` that reach a memory.
constexpr int vram_read = 0;
constexpr int vram_write = 1;
constexpr int cram_write = 3;
constexpr int vsram_read = 4;
constexpr int vsram_write = 5;
constexpr int cram_read = 8;

enum class DmaMode { from_cartridge, from_work_ram, fill, copy };

bool dma_enabled() {
    return bit(vdp_reg[1], 4);
}

u8 auto_increment() {
    return vdp_reg[15];
}

u16 dma_length() {
    return make_word(vdp_reg[20], vdp_reg[19]);
}

void clear_dma_length() {
    vdp_reg[19] = 0;
    vdp_reg[20] = 0;
}

// Counts words in a transfer, bytes in a copy.
u16 dma_source() {
    return make_word(vdp_reg[22], vdp_reg[21]);
}

void set_dma_source(u16 source) {
    vdp_reg[21] = low_byte(source);
    vdp_reg[22] = high_byte(source);
}

// The source does not carry into this address: a transfer wraps within its 128 KB.
u32 dma_bank() {
    return bits(vdp_reg[23], 0, 6) << 17;
}

DmaMode dma_mode() {
    return static_cast<DmaMode>(bits(vdp_reg[23], 6, 2));
}

void advance_address() {
    vdp_address += auto_increment();
}

// The colour RAM and the vertical scroll RAM decode only these address bits.
u32 small_memory_offset() {
    return vdp_address & 0x7E;
}

void store_word(u16 word) {
    const u32 offset = small_memory_offset();
    switch (vdp_code) {
    case vram_write:
        // At an odd address this swaps the bytes.
        vdp_vram[vdp_address] = high_byte(word);
        vdp_vram[vdp_address ^ 1] = low_byte(word);
        break;
    case cram_write:
        store_be<u16>(&vdp_cram[offset], word);
        vdp_cramf[offset / 2] = 1;
        break;
    case vsram_write:
        if (offset < vdp_vsram.size()) {
            store_be<u16>(&vdp_vsram[offset], word);
        }
        break;
    default: break;
    }
}

u16 fetch_word() {
    const u32 offset = small_memory_offset();
    switch (vdp_code) {
    case vram_read: return load_be<u16>(&vdp_vram[vdp_address & ~1]);
    case cram_read: return load_be<u16>(&vdp_cram[offset]);
    case vsram_read: return offset < vdp_vsram.size() ? load_be<u16>(&vdp_vsram[offset]) : 0;
    default: return 0;
    }
}

// A DMA is done at once, and most kinds cost the 68000 no time, so a program could start enough of them to hold
// one field up for minutes. Beyond some hundred times what the chip can move in a field, they are cut short.
int rationed(int length) {
    constexpr int most_steps_in_a_field = 0x1000000;
    length = std::min(length, most_steps_in_a_field - vdp_dmasteps);
    vdp_dmasteps += length;
    return length;
}

u16 cartridge_word(u16 source) {
    const auto byte = [](u32 offset) { return offset < cpu68k_romlen ? cpu68k_rom[offset] : u8{0}; };
    const u32 offset = dma_bank() + 2 * source;
    return make_word(byte(offset), byte(offset + 1));
}

u16 work_ram_word(u16 source) {
    return load_be<u16>(&cpu68k_ram[low_word(2 * source)]);
}

template <u16 (*Fetch)(u16 source)>
void dma_transfer() {
    if (vdp_code == vram_write || vdp_code == cram_write || vdp_code == vsram_write) {
        const int length = rationed(dma_length());
        u16 source = dma_source();
        for (int i = 0; i < length; ++i) {
            store_word(Fetch(source++));
            advance_address();
        }
        set_dma_source(source);
        clear_dma_length();
        // The stall draws lines and runs the Z80, which can reach these ports, so everything is in place before it.
        // Video RAM takes a word as two bytes, the other memories in one go.
        event_freeze(vdp_code == vram_write ? 2 * length : length);
    }
    vdp_dmabusy = 0;
}

// A fill or a copy is done at once, but stays busy until the scheduler has charged `vdp_dmabytes`.
void dma_fill(u8 value) {
    const int length = rationed(dma_length());
    for (int i = 0; i < length; ++i) {
        vdp_vram[vdp_address ^ 1] = value;
        advance_address();
    }
    clear_dma_length();
    vdp_dmabytes = length + 1;
}

void dma_copy() {
    const int length = rationed(dma_length() != 0 ? dma_length() : 0x10000);
    u16 source = dma_source();
    for (int i = 0; i < length; ++i) {
        vdp_vram[vdp_address] = vdp_vram[source++];
        advance_address();
    }
    set_dma_source(source);
    clear_dma_length();
    vdp_dmabytes = std::max(2 * length, 1); // only a charge ends the busy time
}

void start_dma() {
    vdp_dmabusy = 1;
    switch (dma_mode()) {
    case DmaMode::from_cartridge: dma_transfer<cartridge_word>(); break;
    case DmaMode::from_work_ram: dma_transfer<work_ram_word>(); break;
    case DmaMode::fill: break; // waits for its value at the data port
    case DmaMode::copy: dma_copy(); break;
    }
}

// A register write is 100R RRRR VVVV VVVV.
bool is_register_write(u16 word) {
    return bits(word, 13, 3) == 0b100;
}

void write_register(u16 word) {
    const u32 number = bits(word, 8, 5);
    if (number < vdp_reg.size()) {
        vdp_code = vram_read;
        vdp_reg[number] = low_byte(word);
    }
}

// A command is CCAA AAAA AAAA AAAA and then .... .... D.CC ..AA, with the upper bits of the code and of the
// address in its second word, and D asking for DMA.
void complete_command(u16 second) {
    vdp_second = second;
    vdp_ctrlflag = 0;
    vdp_code = static_cast<int>(bits(second, 4, 2) << 2 | bits(vdp_first, 14, 2));
    vdp_address = low_word(bits(second, 0, 2) << 14 | bits(vdp_first, 0, 14));
    if (bit(second, 7) && dma_enabled()) {
        start_dma();
    }
}

// The data port finishes a half-written command with the second word of the one before.
void complete_pending_command() {
    if (vdp_ctrlflag != 0) {
        complete_command(vdp_second);
    }
}

} // namespace

void vdp_storectrl(u16 word) {
    if (vdp_ctrlflag != 0) {
        complete_command(word);
    } else if (is_register_write(word)) {
        write_register(word);
    } else {
        vdp_first = word;
        vdp_ctrlflag = 1;
    }
}

void vdp_storedata(u16 word) {
    complete_pending_command();
    store_word(word);
    advance_address();
    if (vdp_dmabusy != 0 && vdp_code == vram_write) {
        dma_fill(high_byte(word));
    }
}

u16 vdp_fetchdata() {
    complete_pending_command();
    const u16 word = fetch_word();
    advance_address();
    return word;
}
