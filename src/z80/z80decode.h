// How the Z80's opcodes are taken apart. Each page of 256 opcodes is one function template over the
// opcode, so the decoding happens at compile time and only a jump through a table remains.
#pragma once

#include "z80/z80flags.h"
#include "z80/z80state.h"

#include <array>
#include <tuple>
#include <utility>

namespace z80 {

// An opcode is three octal digits. The row names a destination, operation, condition or bit, or else a
// register pair and one of two variants; the column names a source or a kind of instruction.
struct Opcode {
    u8 byte;

    constexpr unsigned quarter() const { return bits(byte, 6, 2); }
    constexpr unsigned row() const { return bits(byte, 3, 3); }
    constexpr unsigned column() const { return bits(byte, 0, 3); }
    constexpr unsigned pair() const { return bits(byte, 4, 2); }
    constexpr bool odd_row() const { return bit(byte, 3); }
};

// The codes of the operands that an index prefix replaces: H, L and (HL).
constexpr unsigned code_h = 4;
constexpr unsigned code_l = 5;
constexpr unsigned code_memory = 6;

constexpr u8 opcode_halt = 0x76;
constexpr u8 prefix_cb = 0xCB;

// The 8-bit operand with the given code, with `HL` in the place of that pair.
template <unsigned Code, u16& HL = regHL>
auto operand() {
    if constexpr (Code != code_memory) {
        using Registers = std::tuple<B, C, HighHalf<regDE>, LowHalf<regDE>, HighHalf<HL>, LowHalf<HL>, MemoryByte, A>;
        return std::tuple_element_t<Code, Registers>{};
    } else {
        const bool indexed = &HL != &regHL;
        return MemoryByte{static_cast<u16>(HL + (indexed ? fetch_displacement() : 0))};
    }
}

template <unsigned Code, u16& HL = regHL>
u16& register_pair() {
    return std::get<Code>(std::tie(regBC, regDE, HL, m_rgbStack));
}

// PUSH and POP take AF where the others take SP.
template <unsigned Code>
u16& stacked_pair() {
    return std::get<Code>(std::tie(regBC, regDE, regHL, regAF));
}

// NZ, Z, NC, C, PO, PE, P, M.
template <unsigned Code>
bool condition() {
    constexpr std::array tested{flag_z, flag_c, flag_pv, flag_s};
    return ((F::read() & tested[Code / 2]) != 0) == bit(Code, 0);
}

// The table of `instance.operator()<Opcode>()` for every opcode.
template <typename Instance>
constexpr auto make_page(Instance instance) {
    return [&]<std::size_t... Byte>(std::index_sequence<Byte...>) {
        return std::array<decltype(instance.template operator()<Opcode{0}>()), sizeof...(Byte)>{
            instance.template operator()<Opcode{Byte}>()...};
    }
    (std::make_index_sequence<256>{});
}

// Every instruction returns its T-states, those of its prefix included.
extern const std::array<int (*)(), 256> unprefixed_page;

// These are entered with the prefix fetched. `left` is what remains of the run's budget.
int HandleCB();
int HandleED(int left);
int HandleDD();
int HandleFD();

inline int cCycles; // T-states left in this run; the last instruction can take it below 0

// Makes the current instruction the last of this run; the rest of the budget does not count as elapsed.
void end_run();

} // namespace z80
