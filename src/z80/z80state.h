// Inside the Z80 core: its registers, and the ways in which instructions reach code, data and ports.
#pragma once

#include "z80/z80core.h"

namespace z80 {

inline u16 regAF, regBC, regDE, regHL;
inline u16 m_regAF2, m_regBC2, m_regDE2, m_regHL2;
inline u16 regIX, regIY;
inline u16 m_rgbStack;  // SP
inline u16 m_rgbOpcode; // PC
inline u8 m_regI, m_regR;
inline bool m_iff1, m_iff2;
inline u32 m_nIM;
inline bool m_fHalt;
inline u16 z80intAddr, z80nmiAddr;

inline u8* m_rgbMemory;
inline const cpuz80_memregion<Z80Access::read>* z80MemoryRead;
inline const cpuz80_memregion<Z80Access::write>* z80MemoryWrite;
inline const cpuz80_portregion<Z80Access::read>* z80IoRead;
inline const cpuz80_portregion<Z80Access::write>* z80IoWrite;

// The remainder keeps the index below z80_code_size whatever the PC holds.
inline u8 code_at(u16 address) {
    return m_rgbMemory[address % z80_code_size];
}

inline u8 fetch_byte() {
    return code_at(m_rgbOpcode++);
}

// The low byte is fetched first, in a statement of its own, because each fetch moves the PC on.
inline u16 fetch_word() {
    const u8 low = fetch_byte();
    return make_word(fetch_byte(), low);
}

inline s8 fetch_displacement() {
    return static_cast<s8>(fetch_byte());
}

// R counts the opcodes fetched here; operands taken with fetch_byte() leave it alone.
inline u8 fetch_opcode() {
    ++m_regR;
    return fetch_byte();
}

u8 read_byte(u16 address);
void write_byte(u16 address, u8 value);
u8 read_port(u8 port);
void write_port(u8 port, u8 value);

// The second address wraps to 16 bits, so a word at 0xFFFF takes its high byte from 0x0000.
inline u16 read_word(u16 address) {
    const u8 low = read_byte(address);
    return make_word(read_byte(address + 1), low);
}

inline void write_word(u16 address, u16 value) {
    write_byte(address, low_byte(value));
    write_byte(address + 1, high_byte(value));
}

// SP moves down before each write, and the high byte goes first, which leaves the word in the
// order that pop() reads: with SP at 0x8000, 0x1234 puts 0x12 at 0x7FFF and 0x34 at 0x7FFE.
inline void push(u16 value) {
    write_byte(--m_rgbStack, high_byte(value));
    write_byte(--m_rgbStack, low_byte(value));
}

inline u16 pop() {
    const u16 value = read_word(m_rgbStack);
    m_rgbStack += 2;
    return value;
}

// The PC is pushed as the return address, so the operands must have been fetched before.
inline void call(u16 target) {
    push(m_rgbOpcode);
    m_rgbOpcode = target;
}

// The three kinds of 8-bit operand, all with `read` and `write`.

template <u16& Pair>
struct HighHalf {
    static u8 read() { return high_byte(Pair); }
    static void write(u8 value) { Pair = make_word(value, low_byte(Pair)); }
};

template <u16& Pair>
struct LowHalf {
    static u8 read() { return low_byte(Pair); }
    static void write(u8 value) { Pair = make_word(high_byte(Pair), value); }
};

// Holds an address worked out once, so an instruction that reads and then writes an indexed
// operand fetches its displacement a single time.
struct MemoryByte {
    u16 address;

    u8 read() const { return read_byte(address); }
    void write(u8 value) const { write_byte(address, value); }
};

using A = HighHalf<regAF>;
using F = LowHalf<regAF>;
using B = HighHalf<regBC>;
using C = LowHalf<regBC>;

} // namespace z80
