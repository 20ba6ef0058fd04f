// What all instructions share: reaching the operands of form `N`, and writing its flags.
//
// An instruction is an overload of `execute<N, Flags>`, chosen by the form's mnemonic. When it runs, the PC
// already points at the next instruction.
#pragma once

#include "cpu68k/memory.h"
#include "cpu68k/ops/alu.h"
#include "cpu68k/tab68k.h"

namespace ops {

using enum Mnemonic;

template <Mnemonic M>
using Op = std::integral_constant<Mnemonic, M>;

template <typename Tag, Mnemonic... Ms>
concept OneOf = ((Tag::value == Ms) || ...);

// The type of an operand of form `N`.
template <int N>
using Value = std::conditional_t<iibs[N].size == OperandSize::byte, u8,
                                 std::conditional_t<iibs[N].size == OperandSize::word, u16, u32>>;

template <int N>
constexpr u32 instruction_bytes = 2 * iibs[N].length;

template <int N>
u32 instruction_address() {
    return reg68k_pc - instruction_bytes<N>;
}

constexpr unsigned register_field(const cpu68k_ipcrec* ipc, unsigned position) {
    return bits(ipc->opcode, position, 3);
}

inline u32& address_register(unsigned number) {
    return reg68k_regs[reg_a0 + number];
}

template <typename T>
class RegisterOperand {
public:
    explicit RegisterOperand(u32& whole) : whole_(whole) {}

    T read() const { return static_cast<T>(whole_); }
    void write(T value) const { whole_ = (whole_ & ~u32{std::numeric_limits<T>::max()}) | value; }

private:
    u32& whole_;
};

template <typename T, cpu68k_optype Kind>
class MemoryOperand {
public:
    explicit MemoryOperand(u32 address) : address_(address) {}

    u32 address() const { return address_; }
    T read() const { return mem68k_fetch<T>(address_); }

    void write(T value) const {
        if constexpr (Kind == ot_apredec && sizeof(T) == 4) {
            // Going down through memory, the 68000 writes the low word first.
            cpu68k_store<u16>(address_ + 2, low_word(value));
            cpu68k_store<u16>(address_, high_word(value));
        } else {
            cpu68k_store<T>(address_, value);
        }
    }

private:
    u32 address_;
};

template <typename T>
struct ConstantOperand {
    T value;

    T read() const { return value; }
};

// The stack pointer stays even.
template <typename T>
constexpr u32 step(unsigned number) {
    return sizeof(T) == 1 && reg_a0 + number == reg_a7 ? 2 : sizeof(T);
}

inline u32 index_and_offset(IndexField field) {
    const u32 index = reg68k_regs[field.index_register()];
    return (field.long_index() ? index : sign_extend(low_word(index))) + field.offset();
}

template <typename T, cpu68k_optype Kind>
u32 effective_address(unsigned number, u32 field) {
    if constexpr (Kind == ot_aindirect) {
        return address_register(number);
    } else if constexpr (Kind == ot_apostinc) {
        const u32 address = address_register(number);
        address_register(number) += step<T>(number);
        return address;
    } else if constexpr (Kind == ot_apredec) {
        return address_register(number) -= step<T>(number);
    } else if constexpr (Kind == ot_adisp) {
        return address_register(number) + field;
    } else if constexpr (Kind == ot_aindex) {
        return address_register(number) + index_and_offset({field});
    } else if constexpr (Kind == ot_pcindex) {
        return index_and_offset({field});
    } else {
        return field;
    }
}

// Locating an operand steps its address register, so it is done once; reads and writes then share the place.
template <typename T, cpu68k_optype Kind>
auto locate(unsigned number, u32 field) {
    if constexpr (Kind == ot_dreg) {
        return RegisterOperand<T>(reg68k_regs[number]);
    } else if constexpr (Kind == ot_areg) {
        return RegisterOperand<T>(address_register(number));
    } else if constexpr (is_memory(Kind)) {
        return MemoryOperand<T, Kind>(effective_address<T, Kind>(number, field));
    } else {
        return ConstantOperand<T>{static_cast<T>(field)};
    }
}

template <int N, typename T = Value<N>>
auto source(const cpu68k_ipcrec* ipc) {
    constexpr cpu68k_iibrec form = iibs[N];
    const u32 field = form.src_kind == ot_implicit ? form.implicit : ipc->src;
    return locate<T, form.src_kind>(register_field(ipc, form.src_pos), field);
}

template <int N, typename T = Value<N>>
auto destination(const cpu68k_ipcrec* ipc) {
    constexpr cpu68k_iibrec form = iibs[N];
    return locate<T, form.dst_kind>(register_field(ipc, form.dst_pos), ipc->dst);
}

constexpr u32 sr_bits_of(u8 mask) {
    return flag_if((mask & flag_c) != 0, sr_carry) | flag_if((mask & flag_v) != 0, sr_overflow) |
           flag_if((mask & flag_z) != 0, sr_zero) | flag_if((mask & flag_n) != 0, sr_negative) |
           flag_if((mask & flag_x) != 0, sr_extend);
}

// Writes those of `flags` that the form sets; in an `a` handler, none.
template <int N, bool Flags>
void write_flags(u32 flags) {
    if constexpr (Flags) {
        constexpr u32 mask = sr_bits_of(iibs[N].set);
        reg68k_replace_sr(mask, flags & mask);
    }
}

// Flags first, so that a store through the page tables can be the handler's last act.
template <int N, bool Flags, typename T>
void write_result(const auto& operand, Result<T> outcome) {
    write_flags<N, Flags>(outcome.flags);
    operand.write(outcome.value);
}

inline bool extend_flag() {
    return reg68k_sr_has(sr_extend);
}

} // namespace ops
