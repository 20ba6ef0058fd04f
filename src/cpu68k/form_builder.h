// The vocabulary in which tab68k.h describes the instruction set: operands, sets of addressing modes, timings,
// and a builder that works out the rest of each form.
#pragma once

#include "cpu68k/form.h"

#include <array>
#include <span>

constexpr int iibs_num = 1615;

namespace tab68k {

using enum Mnemonic;
using enum OperandSize;

// The part of a form that does not depend on its operands.
struct Operation {
    Mnemonic mnemonic;
    unsigned bits;
    OperandSize size = none;
    Condition condition = Condition::T;
};

struct Operand {
    cpu68k_optype kind;
    u8 pos = 0;
    u8 implicit = 0;
};

constexpr Operand nothing{ot_none};

// Named as in the manuals: x is the field at bit 9 of the opcode, y the one at bit 0.
constexpr Operand dx{ot_dreg, 9};
constexpr Operand dy{ot_dreg, 0};
constexpr Operand ax{ot_areg, 9};
constexpr Operand ay{ot_areg, 0};

// A count of 8 is written as 0, and has forms of its own.
constexpr Operand one_to_seven{ot_quick3, 9};
constexpr Operand eight{ot_implicit, 0, 8};

constexpr cpu68k_optype immediate(OperandSize size) {
    return size == byte ? ot_immb : size == word ? ot_immw : ot_imml;
}

// Sets of addressing modes. `ot_immw` stands for the immediate of the operation's size.
using Modes = std::span<const cpu68k_optype>;
constexpr std::array any_mode{ot_dreg,   ot_areg, ot_aindirect, ot_apostinc, ot_apredec, ot_adisp,
                              ot_aindex, ot_absw, ot_absl,      ot_pcdisp,   ot_pcindex, ot_immw};
constexpr std::array data{ot_dreg, ot_aindirect, ot_apostinc, ot_apredec, ot_adisp, ot_aindex,
                          ot_absw, ot_absl,      ot_pcdisp,   ot_pcindex, ot_immw};
constexpr std::array control{ot_aindirect, ot_adisp, ot_aindex, ot_absw, ot_absl, ot_pcdisp, ot_pcindex};
constexpr Modes data_alterable = Modes{data}.first(8);
constexpr Modes memory_alterable = data_alterable.subspan(1);
constexpr Modes memory_or_immediate = Modes{data}.subspan(1);
constexpr Modes memory = memory_or_immediate.first(9);

// The mode and register fields of an effective address, as they lie in bits 5-0.
constexpr unsigned mode_bits(cpu68k_optype kind) {
    constexpr unsigned no_register = 7 << 3; // the register field then tells the modes apart
    if (kind <= ot_aindex) {
        return kind << 3;
    }
    return no_register | ((kind < ot_immb ? kind : ot_immb) - ot_absw);
}

constexpr std::array all_sizes{byte, word, longword};

constexpr unsigned size_bits(OperandSize size) {
    return size == byte ? 0x00 : size == word ? 0x40 : 0x80;
}

// A family's clocks for each addressing mode.
using Timing = std::array<int, ot_immw + 1>;

constexpr Timing fixed(int clocks) {
    Timing timing{};
    timing.fill(clocks);
    return timing;
}

// Reaching a byte or a word, in the order of `cpu68k_optype`.
constexpr Timing word_access{0, 0, 4, 6, 6, 8, 10, 8, 12, 8, 10, 4, 4};

// What an operation costs apart from reaching its operand.
struct Base {
    int direct; // in a register or an immediate
    int memory;
};

constexpr Timing plus_access(Base base, OperandSize size = word) {
    constexpr int second_word = 4;
    Timing timing = word_access;
    for (const cpu68k_optype mode : any_mode) {
        timing[mode] += is_memory(mode) ? base.memory : base.direct;
        timing[mode] += size == longword && !is_register(mode) ? second_word : 0;
    }
    return timing;
}

constexpr Timing plus_access(Base byte_or_word, Base long_base, OperandSize size) {
    return plus_access(size == longword ? long_base : byte_or_word, size);
}

// `clocks` has an entry for each of the `control` modes.
constexpr Timing plus_address(int base, const std::array<int, control.size()>& clocks) {
    Timing timing{};
    for (std::size_t i = 0; i < control.size(); ++i) {
        timing[control[i]] = base + clocks[i];
    }
    return timing;
}

struct FlagUse {
    u8 uses;
    u8 set;
};

// clang-format off
constexpr FlagUse flag_use(Mnemonic mnemonic, cpu68k_optype src, cpu68k_optype dst) {
    switch (mnemonic) {
    case OR: case AND: case EOR: case NOT: case CMP: case CMPA: case TST: case TAS: case SWAP: case EXT:
    case MULU: case MULS: case DIVU: case DIVS: case ROR: case ROL:
        return {0, flags_nzvc};
    case MOVE:
        return {0, dst == ot_areg ? u8{0} : flags_nzvc};
    case CLR:
        return {flags_nzvc, flags_nzvc};
    case ADD: case SUB: case NEG: case MOVETSR: case RTE: case RTR: case STOP:
        return {0, flags_all};
    case ADDX: case SUBX: case NEGX: case ABCD: case SBCD: case NBCD: // these only ever clear Z
        return {flag_x | flag_z, flags_all};
    case ASR: case LSR: case ASL: case LSL: // a count of 0 leaves X as it was
        return {src == ot_dreg ? flag_x : u8{0}, flags_all};
    case ROXR: case ROXL:
        return {flag_x, flags_all};
    case BTST: case BCHG: case BCLR: case BSET:
        return {0, flag_z};
    case CHK:
        return {0, flag_n};
    case TRAPV:
        return {flag_v, 0};
    case ORSR: case ANDSR: case EORSR: case MOVEFSR: case Scc: case SF: case DBcc: case DBRA: case Bcc: case BSR:
    case TRAP: case LINE10: case LINE15:
        return {flags_all, 0};
    default:
        return {0, 0};
    }
}

constexpr bool ends_block(Mnemonic mnemonic) {
    switch (mnemonic) {
    case Bcc: case BSR: case DBcc: case DBRA: case JMP: case JSR: case RTS: case RTR: case RTE:
    case TRAP: case TRAPV: case STOP: case RESET: case ILLEGAL: case LINE10: case LINE15:
        return true;
    default:
        return false;
    }
}

constexpr bool privileged(const Operation& operation) {
    switch (operation.mnemonic) {
    case ORSR: case ANDSR: case EORSR: case MOVETSR: // the byte forms reach only the CCR
        return operation.size == word;
    case RESET: case STOP: case RTE:
        return true;
    default:
        return false;
    }
}
// clang-format on

class Builder {
public:
    constexpr void add(const Operation& operation, Operand src, Operand dst, int clocks) {
        const FlagUse flags = flag_use(operation.mnemonic, src.kind, dst.kind);
        forms_[count_] = {
            .match_mask = static_cast<u16>(~(field_mask(src.kind, src.pos) | field_mask(dst.kind, dst.pos))),
            .match_bits = static_cast<u16>(operation.bits),
            .mnemonic = operation.mnemonic,
            .privileged = privileged(operation),
            .ends_block = ends_block(operation.mnemonic),
            .no_zero = src.kind == ot_quick3 || src.kind == ot_quick8,
            .uses = flags.uses,
            .set = flags.set,
            .size = operation.size,
            .src_kind = src.kind,
            .dst_kind = dst.kind,
            .src_pos = src.pos,
            .dst_pos = dst.pos,
            .implicit = src.implicit,
            .condition = operation.condition,
            .form = count_,
            .length = static_cast<u8>(1 + extension_words(src.kind) + extension_words(dst.kind)),
            .clocks = static_cast<u8>(clocks),
        };
        ++count_;
    }

    // A form for each addressing mode of the source.
    constexpr void add(const Operation& operation, Modes sources, Operand dst, const Timing& timing) {
        for (const cpu68k_optype mode : sources) {
            add(with_mode(operation, mode), operand(mode, operation.size), dst, timing[mode]);
        }
    }

    // A form for each addressing mode of the destination.
    constexpr void add(const Operation& operation, Operand src, Modes destinations, const Timing& timing) {
        for (const cpu68k_optype mode : destinations) {
            add(with_mode(operation, mode), src, operand(mode, operation.size), timing[mode]);
        }
    }

    static constexpr Operand operand(cpu68k_optype mode, OperandSize size) {
        return {mode == ot_immw ? immediate(size) : mode};
    }

    constexpr const std::array<cpu68k_iibrec, iibs_num>& forms() const { return forms_; }

private:
    static constexpr Operation with_mode(Operation operation, cpu68k_optype mode) {
        operation.bits |= mode_bits(mode);
        return operation;
    }

    std::array<cpu68k_iibrec, iibs_num> forms_{};
    u16 count_ = 0;
};

} // namespace tab68k
