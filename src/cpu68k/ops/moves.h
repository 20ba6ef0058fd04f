// Instructions that move data or addresses.
#pragma once

#include "cpu68k/ops/operands.h"

#include <bit>

// The number of a byte's lowest set bit; 8 for 0.
inline constexpr std::array<u8, 256> movem_bit = [] {
    std::array<u8, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        // The cast matters for entry 0: counted as a byte it gives 8, as an unsigned int it would
        // give 32.
        table[byte] = static_cast<u8>(std::countr_zero(static_cast<u8>(byte)));
    }
    return table;
}();

namespace ops {

template <int N, bool Flags>
void execute(Op<MOVE>, const cpu68k_ipcrec* ipc) {
    // Reading comes before the destination is located, so MOVE.W (A0)+,(A0)+ copies the word at A0
    // to A0 + 2 and leaves A0 four higher.
    const auto value = source<N>(ipc).read();
    write_result<N, Flags>(destination<N>(ipc), result(value));
}

template <int N, bool Flags>
void execute(Op<MOVEA>, const cpu68k_ipcrec* ipc) {
    // The whole register is written, a word being widened by its sign, and the flags are left
    // alone.
    const u32 value = sign_extend(source<N>(ipc).read());
    destination<N, u32>(ipc).write(value);
}

template <int N, bool Flags>
void execute(Op<EXG>, const cpu68k_ipcrec* ipc) {
    const auto first = source<N>(ipc);
    const auto second = destination<N>(ipc);
    const u32 value = first.read();
    first.write(second.read());
    second.write(value);
}

template <int N, bool Flags>
void execute(Op<LEA>, const cpu68k_ipcrec* ipc) {
    destination<N>(ipc).write(source<N>(ipc).address());
}

template <int N, bool Flags>
void execute(Op<PEA>, const cpu68k_ipcrec* ipc) {
    // The address is taken before the push moves A7, so PEA (A7) pushes the old stack pointer.
    cpu68k_push<u32>(source<N>(ipc).address());
}

template <int N, bool Flags>
void execute(Op<LINK>, const cpu68k_ipcrec* ipc) {
    const auto frame = destination<N>(ipc);
    // The frame register must be saved before it takes the new stack pointer. LINK A6,#-8 with A7
    // = 0x1000 stores the old A6 at 0x0FFC, sets A6 to 0x0FFC and leaves A7 at 0x0FF4.
    cpu68k_push<u32>(frame.read());
    frame.write(reg68k_regs[reg_a7]);
    reg68k_regs[reg_a7] += sign_extend(source<N, u16>(ipc).read());
}

template <int N, bool Flags>
void execute(Op<UNLK>, const cpu68k_ipcrec* ipc) {
    const auto frame = source<N>(ipc);
    // Undoes LINK in reverse: A7 must return to the frame first, because the saved register is
    // popped from there.
    reg68k_regs[reg_a7] = frame.read();
    frame.write(cpu68k_pop<u32>());
}

// MOVEP reaches every other byte, the most significant first.
template <int N, bool Flags>
void execute(Op<MOVEPMR>, const cpu68k_ipcrec* ipc) {
    const u32 address = source<N>(ipc).address();
    Value<N> value = 0;
    for (u32 i = 0; i < sizeof value; ++i) {
        value = value << 8 | mem68k_fetch<u8>(address + 2 * i);
    }
    destination<N>(ipc).write(value);
}

template <int N, bool Flags>
void execute(Op<MOVEPRM>, const cpu68k_ipcrec* ipc) {
    const u32 address = destination<N>(ipc).address();
    auto value = source<N>(ipc).read();
    for (u32 i = 0; i < sizeof value; ++i) {
        // Each turn brings the next highest byte to the bottom: 0x1234 stores 0x12, then 0x34.
        value = std::rotl(value, 8);
        cpu68k_store<u8>(address + 2 * i, static_cast<u8>(value));
    }
}

// Calls `action` with the number of each set bit of a MOVEM list, lowest first.
void for_each_listed(u32 list, auto action) {
    for (unsigned first = 0; first < 16; first += 8) {
        // `rest & (rest - 1)` drops the lowest set bit: 0b0110 becomes 0b0100, then 0. The list is
        // taken a byte at a time to fit the table, and an empty half is skipped.
        for (u32 rest = bits(list, first, 8); rest != 0; rest &= rest - 1) {
            action(first + movem_bit[rest]);
        }
    }
}

template <int N, bool Flags>
void execute(Op<MOVEMRM>, const cpu68k_ipcrec* ipc) {
    using T = Value<N>;
    if constexpr (iibs[N].dst_kind == ot_apredec) {
        // The list is reversed here, and a listed address register is stored as it was at the start.
        u32& pointer = address_register(register_field(ipc, iibs[N].dst_pos));
        u32 address = pointer;
        for_each_listed(ipc->src, [&](unsigned number) {
            // Bit 0 stands for A7 and bit 15 for D0. With both listed as longs and the pointer at
            // 0x1000, A7 goes to 0x0FFC and D0 to 0x0FF8, so the registers lie in memory in the
            // same order as in the other forms.
            address -= sizeof(T);
            cpu68k_store<T>(address, static_cast<T>(reg68k_regs[reg_a7 - number]));
        });
        pointer = address;
    } else {
        u32 address = destination<N>(ipc).address();
        for_each_listed(ipc->src, [&](unsigned number) {
            cpu68k_store<T>(address, static_cast<T>(reg68k_regs[number]));
            address += sizeof(T);
        });
    }
}

template <int N, bool Flags>
void execute(Op<MOVEMMR>, const cpu68k_ipcrec* ipc) {
    using T = Value<N>;
    constexpr bool stepped = iibs[N].dst_kind == ot_apostinc;
    const unsigned pointer = register_field(ipc, iibs[N].dst_pos);
    // The register is read directly, because `destination` would step it by one operand whatever
    // the length of the list.
    u32 address = stepped ? address_register(pointer) : destination<N>(ipc).address();
    for_each_listed(ipc->src, [&](unsigned number) {
        // A word fills the whole register by its sign, in data registers too.
        reg68k_regs[number] = sign_extend(mem68k_fetch<T>(address));
        address += sizeof(T);
    });
    if constexpr (stepped) {
        // Written last, so a listed pointer register ends with the final address and not the value
        // loaded into it.
        address_register(pointer) = address;
    }
}

} // namespace ops
