// What an instruction form is: one opcode pattern with fixed operand kinds, size, flags, length and clocks.
#pragma once

#include "common/types.h"

// clang-format off
enum class Mnemonic : u8 {
    ILLEGAL,
    OR, ORSR, AND, ANDSR, EOR, EORSR, // ..SR: an immediate into the CCR or the SR
    SUB, SUBA, SUBX, ADD, ADDA, ADDX, MULU, MULS, CMP, CMPA,
    BTST, BCHG, BCLR, BSET,
    MOVE, MOVEA,
    MOVEPMR, MOVEPRM, MOVEFSR, MOVETSR,   // MR: memory to register; RM: register to memory
    MOVEMRM, MOVEMMR, MOVETUSP, MOVEFUSP, // F: from; T: to
    NEG, NEGX, CLR, NOT, ABCD, SBCD, NBCD, SWAP, PEA, LEA, EXT, EXG, TST, TAS,
    CHK, TRAPV, TRAP, RESET, NOP, STOP, LINK, UNLK, RTE, RTS, RTR, JSR, JMP,
    Scc, SF, DBcc, DBRA, Bcc, BSR,
    DIVU, DIVS,
    ASR, LSR, ROXR, ROR, ASL, LSL, ROXL, ROL,
    LINE10, LINE15,
};
// clang-format on

// In the 68000's own encoding. No form holds F: its opcodes are SF, DBRA and BSR, which carry T.
enum class Condition : u8 { T, F, HI, LS, CC, CS, NE, EQ, VC, VS, PL, MI, GE, LT, GT, LE };

enum class OperandSize : u8 { none, byte, word, longword };

enum cpu68k_optype : u8 {
    ot_dreg,      // Dn
    ot_areg,      // An
    ot_aindirect, // (An)
    ot_apostinc,  // (An)+
    ot_apredec,   // -(An)
    ot_adisp,     // (d16,An)
    ot_aindex,    // (d8,An,Xi)
    ot_absw,
    ot_absl,
    ot_pcdisp,  // (d16,PC)
    ot_pcindex, // (d8,PC,Xi)
    ot_immb,
    ot_immw,
    ot_imml,
    ot_implicit, // the form's own constant
    ot_quick3,   // the quick kinds are values in the opcode, of so many bits
    ot_quick4,
    ot_quick8,
    ot_quick8s, // signed
    ot_quick12,
    ot_none,
};

constexpr bool is_register(cpu68k_optype kind) {
    return kind <= ot_areg;
}

constexpr bool is_memory(cpu68k_optype kind) {
    return kind >= ot_aindirect && kind <= ot_pcindex;
}

// How many bits of the opcode an operand takes.
constexpr unsigned field_width(cpu68k_optype kind) {
    switch (kind) {
    case ot_quick3: return 3;
    case ot_quick4: return 4;
    case ot_quick8:
    case ot_quick8s: return 8;
    case ot_quick12: return 12;
    default: return kind <= ot_aindex ? 3 : 0;
    }
}

constexpr u16 field_mask(cpu68k_optype kind, unsigned position) {
    return static_cast<u16>(((1U << field_width(kind)) - 1) << position);
}

constexpr unsigned extension_words(cpu68k_optype kind) {
    if (kind == ot_absl || kind == ot_imml) {
        return 2;
    }
    return kind >= ot_adisp && kind <= ot_immw ? 1 : 0;
}

// The bits of the `uses` and `set` masks, which are not in the status register's order.
constexpr u8 flag_c = 0x10;
constexpr u8 flag_v = 0x08;
constexpr u8 flag_z = 0x04;
constexpr u8 flag_n = 0x02;
constexpr u8 flag_x = 0x01;
constexpr u8 flags_nzvc = flag_n | flag_z | flag_v | flag_c;
constexpr u8 flags_all = flags_nzvc | flag_x;

struct cpu68k_iibrec {
    u16 match_mask; // the opcode bits that are fixed
    u16 match_bits;
    Mnemonic mnemonic;
    bool privileged;
    bool ends_block;
    bool no_zero; // a source field of 0 belongs to another form
    u8 uses;      // the flags that are read, or that may be left as they were
    u8 set;       // the flags that the `b` handler writes
    OperandSize size;
    cpu68k_optype src_kind;
    cpu68k_optype dst_kind;
    u8 src_pos; // the lowest bit of the operand's field in the opcode
    u8 dst_pos;
    u8 implicit;
    Condition condition;
    u16 form;  // the index in `iibs`
    u8 length; // in words
    u8 clocks;

    // The moves of the USP need supervisor mode although their forms are not marked.
    constexpr bool needs_supervisor() const {
        return privileged || mnemonic == Mnemonic::MOVETUSP || mnemonic == Mnemonic::MOVEFUSP;
    }

    // Whether the form's handlers can raise an exception.
    constexpr bool may_raise() const {
        switch (mnemonic) {
        case Mnemonic::DIVU:
        case Mnemonic::DIVS:
        case Mnemonic::CHK:
        case Mnemonic::TRAP:
        case Mnemonic::TRAPV:
        case Mnemonic::LINE10:
        case Mnemonic::LINE15: return true;
        default: return needs_supervisor();
        }
    }
};
