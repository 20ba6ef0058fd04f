// The 68000: its registers and memories, the system's time base, the opcode tables and the cache of
// decoded blocks.
#pragma once

#include "common/types.h"
#include "cpu68k/form.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

constexpr u16 sr_carry = 0x0001;
constexpr u16 sr_overflow = 0x0002;
constexpr u16 sr_zero = 0x0004;
constexpr u16 sr_negative = 0x0008;
constexpr u16 sr_extend = 0x0010;
constexpr u16 sr_interrupt_mask = 0x0700;
constexpr u16 sr_supervisor = 0x2000;
constexpr u16 sr_trace = 0x8000;
constexpr unsigned sr_interrupt_shift = 8;
constexpr u16 sr_condition_codes = sr_extend | sr_negative | sr_zero | sr_overflow | sr_carry;
constexpr u16 sr_implemented = sr_trace | sr_supervisor | sr_interrupt_mask | sr_condition_codes;

// Places in `regs.regs`.
constexpr unsigned reg_a0 = 8;
constexpr unsigned reg_a7 = 15;

struct cpu68k_regfile {
    u32 pc;
    u32 sp; // the stack pointer that is not in use
    u16 sr;
    u16 stop;                 // 1 while a STOP waits for an interrupt
    std::array<u32, 16> regs; // D0-D7, A0-A7
    u16 pending;              // an interrupt level that was held back, or 0

    bool operator==(const cpu68k_regfile&) const = default;
};

// While 68000 code runs, `pc` and `sr` are stale: see working_state.h.
extern cpu68k_regfile regs;

// The cartridge image, which the loader owns. At least 16 zero bytes follow it.
extern const u8* cpu68k_rom;
extern u32 cpu68k_romlen;

// The work RAM repeats from here to the top of the bus. A word or long at its very end runs on into the
// spare bytes.
constexpr u32 cpu68k_ram_start = 0xE00000;
constexpr u32 cpu68k_ram_size = 0x10000;
constexpr u32 cpu68k_ram_spare = 4;
extern std::array<u8, cpu68k_ram_size + cpu68k_ram_spare> cpu68k_ram;

extern int cpu68k_clocks;  // since the start of the field
extern int cpu68k_frames;  // fields since the last reset
extern bool cpu68k_frozen; // a DMA stall is under way, and interrupts are held back

// Clears the registers and builds the opcode tables. Returns 0, or 1 if the forms contradict each other.
int cpu68k_init();

// Clears the work RAM, empties the block cache and starts from the reset vectors. Not for use inside a slice.
void cpu68k_reset();

void cpu68k_endfield();

struct cpu68k_ipcrec;
using cpu68k_handler = void (*)(const cpu68k_ipcrec* ipc);

// A form's `a` handler, which leaves the flags alone, and its `b` handler, which writes them.
using HandlerPair = std::array<cpu68k_handler, 2>;
constexpr std::size_t slot_a = 0;
constexpr std::size_t slot_b = 1;

// By opcode; null where there is no form.
constexpr std::size_t cpu68k_opcodes = 0x10000;
extern std::array<const cpu68k_iibrec*, cpu68k_opcodes> cpu68k_iibtable;
extern std::array<HandlerPair, cpu68k_opcodes> cpu68k_functable;
extern int cpu68k_totalinstr;

// A predecoded instruction.
struct cpu68k_ipcrec {
    cpu68k_handler handler; // null in a block's end marker
    u8 uses;
    u8 set; // in a block, only the flags that something later may read
    u16 opcode;
    u16 length; // in words
    u32 src;    // an operand's value, displacement, address or index field; a branch's target
    u32 dst;
};

// The `src` or `dst` of the two indexed modes: the extension word's high byte above a 24-bit offset.
struct IndexField {
    u32 field;

    constexpr unsigned index_register() const { return field >> 28; }
    constexpr bool long_index() const { return bit(field, 27); }
    constexpr s32 offset() const { return static_cast<s32>(field << 8) >> 8; }
};

// Predecodes the instruction at `pc`, whose words lie at `code`, into all of `ipc` but its handler.
void cpu68k_ipc(u32 pc, const u8* code, const cpu68k_iibrec* form, cpu68k_ipcrec* ipc);

// The same for an instruction on the bus, whose opcode has been read and has a form.
void cpu68k_decode(u32 pc, u16 opcode, cpu68k_ipcrec* ipc);

// A decoded block: the instructions from `pc` up to the first that ends a block.
struct cpu68k_ipclist {
    cpu68k_ipclist* next = nullptr; // in its bucket of `ipclist`
    bool idle_loop = false;         // a test and a branch back to it: nothing changes before the next event
    bool may_end_early = false;     // an instruction before the last can raise an exception
    u32 pc = 0;                     // 24 bits
    int clocks = 0;
    const void* translated = nullptr;   // the block compiler's own
    std::vector<cpu68k_ipcrec> entries; // with the end marker
};

constexpr int cpu68k_longest_block = 10016; // in instructions

// Decodes a block, without entering it in the cache.
std::unique_ptr<cpu68k_ipclist> cpu68k_makeipclist(u32 pc);

constexpr std::size_t ipclist_buckets = 16384;
extern std::array<cpu68k_ipclist*, ipclist_buckets> ipclist;

// Counts the times that the cache was emptied: by a reset, or by a look-up that found it grown too large.
// Whoever keeps the address of a block or an entry must let go of it when this changes.
extern unsigned cpu68k_cache_generation;

void cpu68k_empty_cache();

// Decodes the block at the 24-bit address `pc`, which is not in the cache, and enters it.
cpu68k_ipclist& cpu68k_cache_block(u32 pc);

inline cpu68k_ipclist*& ipclist_bucket(u32 pc) {
    return ipclist[(pc >> 1) % ipclist_buckets];
}

// The block at the 24-bit address `pc`, decoded now if need be.
inline cpu68k_ipclist& cpu68k_block_at(u32 pc) {
    for (cpu68k_ipclist* block = ipclist_bucket(pc); block != nullptr; block = block->next) {
        if (block->pc == pc) [[likely]] {
            return *block;
        }
    }
    return cpu68k_cache_block(pc);
}
