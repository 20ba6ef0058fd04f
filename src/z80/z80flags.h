// The bits of the Z80's F register, and the tables from which 8-bit operations take them.
#pragma once

#include "common/types.h"

#include <array>

namespace z80 {

constexpr u8 flag_s = 0x80;
constexpr u8 flag_z = 0x40;
constexpr u8 flag_h = 0x10;
constexpr u8 flag_pv = 0x04;
constexpr u8 flag_n = 0x02;
constexpr u8 flag_c = 0x01;
constexpr u8 flags_undocumented = 0x28; // only DAA computes these; all else clears or keeps them

constexpr u8 flag_if(bool condition, u8 flag) {
    return condition ? flag : 0;
}

// The flags of `a + b + carry`, 8 or 16 bits wide. H is the carry into the top nibble.
template <typename T>
constexpr u8 addition_flags(T a, T b, bool carry) {
    constexpr unsigned width = 8 * sizeof(T);
    const u32 result = a + b + carry;
    return flag_if(bit(result, width - 1), flag_s) | flag_if(static_cast<T>(result) == 0, flag_z) |
           flag_if(bit(a ^ b ^ result, width - 4), flag_h) |
           flag_if(bit((a ^ result) & (b ^ result), width - 1), flag_pv) | flag_if(bit(result, width), flag_c);
}

// The flags of `a - b - borrow`: an addition of the complement, in which a missing carry is a borrow.
template <typename T>
constexpr u8 subtraction_flags(T a, T b, bool borrow) {
    return addition_flags(a, static_cast<T>(~b), !borrow) ^ (flag_h | flag_n | flag_c);
}

template <typename Entry>
using ByteIndexed = std::array<Entry, 256>;

extern ByteIndexed<u8> ZSTable;
extern ByteIndexed<u8> ZSPTable;
extern ByteIndexed<u8> rgfInc;                              // by result
extern ByteIndexed<u8> rgfDec;                              // by operand
extern ByteIndexed<std::array<u8, 8>> rgfBit;               // by operand, bit number
extern ByteIndexed<ByteIndexed<u8>> rgfAdd;                 // by A, operand
extern ByteIndexed<ByteIndexed<u8>> rgfSub;                 // by A, operand
extern ByteIndexed<ByteIndexed<std::array<u8, 2>>> rgfAddc; // by A, operand, carry
extern ByteIndexed<ByteIndexed<std::array<u8, 2>>> rgfSubc; // by A, operand, carry
extern const std::array<u16, 2048> DAATable;                // the new AF, by `daa_index`

constexpr unsigned daa_index(u8 a, u8 flags) {
    return a | (flags & flag_c ? 0x100 : 0) | (flags & flag_h ? 0x200 : 0) | (flags & flag_n ? 0x400 : 0);
}

// Fills the tables on the first call.
void InitTables();

} // namespace z80
