// The instruction set as a table of forms, `iibs`, computed at compile time. A form's number names its
// handlers, so the order of the families below matters.
#pragma once

#include "cpu68k/form_builder.h"

namespace tab68k {

// Gives each size its own form, with the immediate operand as wide as the operation. The
// destinations leave out address registers and the immediate mode, and the latter gap is where
// `immediate_to_status` puts its forms.
constexpr void immediate_family(Builder& table, Mnemonic mnemonic, unsigned bits) {
    for (const OperandSize size : all_sizes) {
        const Timing timing =
            mnemonic == CMP ? plus_access({8, 16}, {14, 20}, size) : plus_access({8, 20}, {16, 12}, size);
        table.add({mnemonic, bits | size_bits(size), size}, Operand{immediate(size)}, data_alterable, timing);
    }
}

// The mode bits 0x3C, which would mean an immediate destination, select the status register here.
// The size then tells which part: ORSR 0x003C with byte bits is the condition codes, and with word
// bits, 0x007C, the whole SR. There is no longword form. The destination is `nothing` because the
// mnemonic already implies it.
constexpr void immediate_to_status(Builder& table, Mnemonic mnemonic, unsigned bits) {
    for (const OperandSize size : {byte, word}) {
        table.add({mnemonic, bits | size_bits(size), size}, Operand{immediate(size)}, nothing, 20);
    }
}

// A bit number addresses one byte in memory but all 32 bits of a data register, hence byte forms
// for memory and longword forms for `dy`. `tested` is passed separately because BTST only reads,
// and so can take modes that the three changing operations cannot.
constexpr void bit_family(Builder& table, unsigned bits, Operand number, Modes tested, int in_memory, int in_register) {
    // BTST stores nothing; the other three add this to its time. With `in_register` 6, BTST takes
    // 6 and BCHG, BCLR and BSET take 10.
    constexpr int write_back = 4;
    table.add({BTST, bits, byte}, number, tested, fixed(in_memory));
    table.add({BCHG, bits | 0x40, byte}, number, memory_alterable, fixed(in_memory + write_back));
    table.add({BCLR, bits | 0x80, byte}, number, memory_alterable, fixed(in_memory + write_back));
    table.add({BSET, bits | 0xC0, byte}, number, memory_alterable, fixed(in_memory + write_back));
    table.add({BTST, bits, longword}, number, dy, in_register);
    table.add({BCHG, bits | 0x40, longword}, number, dy, in_register + write_back);
    table.add({BCLR, bits | 0x80, longword}, number, dy, in_register + write_back);
    table.add({BSET, bits | 0xC0, longword}, number, dy, in_register + write_back);
}

constexpr void line_0(Builder& table) {
    immediate_family(table, OR, 0x0000);
    immediate_to_status(table, ORSR, 0x003C);
    immediate_family(table, AND, 0x0200);
    immediate_to_status(table, ANDSR, 0x023C);
    immediate_family(table, SUB, 0x0400);
    immediate_family(table, ADD, 0x0600);
    bit_family(table, 0x0800, {ot_immb}, memory, 12, 10);
    // EORSR comes before EOR, while ORSR and ANDSR follow their families. Swapping the two calls
    // would leave the opcodes alone but renumber the forms, and so point them at other handlers.
    immediate_to_status(table, EORSR, 0x0A3C);
    immediate_family(table, EOR, 0x0A00);
    immediate_family(table, CMP, 0x0C00);
    // The four MOVEP opcodes have mode 1, an address register, in the low six bits. The bit
    // operations at 0x0100 have no form for that mode, so the two groups share base bits without
    // overlapping.
    table.add({MOVEPMR, 0x0108, word}, Operand{ot_adisp}, dx, 16);
    table.add({MOVEPMR, 0x0148, longword}, Operand{ot_adisp}, dx, 24);
    table.add({MOVEPRM, 0x0188, word}, dx, Operand{ot_adisp}, 16);
    table.add({MOVEPRM, 0x01C8, longword}, dx, Operand{ot_adisp}, 24);
    bit_family(table, 0x0100, dx, memory_or_immediate, 4, 6);
}

// A move takes the same time at every size, and steps a register for free unless it must do so before reading.
constexpr void move_family(Builder& table, Mnemonic mnemonic, unsigned bits, OperandSize size, Modes destinations) {
    Timing reading = plus_access({4, 4});
    reading[ot_apostinc] = reading[ot_aindirect];
    Timing writing = word_access;
    writing[ot_apostinc] = writing[ot_apredec] = writing[ot_aindirect];

    // The time depends on both modes, so each pair of source and destination is added by itself.
    // The source is the outer loop, which fixes the order in which the pairs are numbered.
    for (const cpu68k_optype src : any_mode) {
        for (const cpu68k_optype dst : destinations) {
            // The destination's register field lies above its mode.
            const unsigned dst_bits = (mode_bits(dst) & 7) << 9 | (mode_bits(dst) >> 3) << 6;
            // The two halves of the destination's mode are swapped compared with the source's. For
            // an absolute long destination `mode_bits` is 0x39, so `dst_bits` is 1 << 9 | 7 << 6 =
            // 0x3C0, and a byte move starts from 0x13C0.
            table.add({mnemonic, bits | dst_bits | mode_bits(src), size}, Builder::operand(src, size), Operand{dst, 9},
                      reading[src] + writing[dst]);
        }
    }
}

constexpr void lines_1_to_3(Builder& table) {
    constexpr std::array address_register{ot_areg};
    move_family(table, MOVE, 0x1000, byte, data_alterable);
    move_family(table, MOVE, 0x2000, longword, data_alterable);
    move_family(table, MOVE, 0x2000, longword, address_register); // MOVEA.L has nothing to extend
    move_family(table, MOVE, 0x3000, word, data_alterable);
    // A word written to an address register is sign-extended to 32 bits and leaves the flags
    // alone, so it cannot share the plain word MOVE.
    move_family(table, MOVEA, 0x3000, word, address_register);
}

constexpr void single_operand_family(Builder& table, Mnemonic mnemonic, unsigned bits) {
    for (const OperandSize size : all_sizes) {
        // TST only reads, so one pair of base clocks serves every size. The others also write
        // their result, and pass a second pair for longwords.
        const Timing timing = mnemonic == TST ? plus_access({4, 4}, size) : plus_access({4, 8}, {6, 12}, size);
        table.add({mnemonic, bits | size_bits(size), size}, data_alterable, nothing, timing);
    }
}

constexpr void line_4(Builder& table) {
    // Stores can step down through memory and loads can step up, but not the reverse. Only loads
    // may be relative to the PC, as those modes cannot be written.
    constexpr std::array movem_stores{ot_aindirect, ot_apredec, ot_adisp, ot_aindex, ot_absw, ot_absl};
    constexpr std::array movem_loads{ot_aindirect, ot_apostinc, ot_adisp,  ot_aindex,
                                     ot_absw,      ot_absl,     ot_pcdisp, ot_pcindex};
    // Extra clocks for each control mode, in the order of `control`; both arrays must keep that
    // order. PEA and LEA share this one and differ by 12 - 4 = 8 clocks, the two word writes of
    // the push. JSR and JMP differ by 8 in the same way.
    constexpr std::array address_clocks{0, 4, 8, 4, 8, 4, 8};
    constexpr std::array jump_clocks{0, 2, 6, 2, 4, 2, 6};
    // The list is the word after the opcode, so it is the source operand for loads as well; the
    // mnemonic alone gives the direction. How many registers it names is not known from the
    // opcode, so the times below cannot include them.
    constexpr Operand register_list{ot_immw};

    single_operand_family(table, NEGX, 0x4000);
    single_operand_family(table, CLR, 0x4200);
    single_operand_family(table, NEG, 0x4400);
    single_operand_family(table, NOT, 0x4600);
    table.add({MOVEFSR, 0x40C0, word}, data_alterable, nothing, plus_access({6, 8}));
    // Byte size stands for the condition codes and word size for the whole SR.
    table.add({MOVETSR, 0x44C0, byte}, data, nothing, plus_access({12, 12}));
    table.add({MOVETSR, 0x46C0, word}, data, nothing, plus_access({12, 12}));
    table.add({NBCD, 0x4800, byte}, data_alterable, nothing, plus_access({6, 8}));
    table.add({SWAP, 0x4840, longword}, dy, nothing, 4);
    // SWAP and PEA share 0x4840 and are told apart by mode: SWAP has mode 0, which is not a
    // control mode. EXT and MOVEMRM divide 0x4880 and 0x48C0 likewise.
    table.add({PEA, 0x4840, longword}, control, nothing, plus_address(12, address_clocks));
    table.add({EXT, 0x4880, word}, dy, nothing, 4);
    table.add({MOVEMRM, 0x4880, word}, register_list, movem_stores, fixed(16));
    table.add({EXT, 0x48C0, longword}, dy, nothing, 4);
    table.add({MOVEMRM, 0x48C0, longword}, register_list, movem_stores, fixed(16));
    single_operand_family(table, TST, 0x4A00);
    table.add({TAS, 0x4AC0, byte}, data_alterable, nothing, plus_access({4, 10}));
    table.add({ILLEGAL, 0x4AFC}, nothing, nothing, 0);
    table.add({MOVEMMR, 0x4C80, word}, register_list, movem_loads, fixed(20));
    table.add({MOVEMMR, 0x4CC0, longword}, register_list, movem_loads, fixed(20));
    table.add({TRAP, 0x4E40}, Operand{ot_quick4}, nothing, 4);
    table.add({LINK, 0x4E50, longword}, Operand{ot_immw}, ay, 16);
    table.add({UNLK, 0x4E58, longword}, ay, nothing, 12);
    table.add({MOVETUSP, 0x4E60, longword}, ay, nothing, 4);
    table.add({MOVEFUSP, 0x4E68, longword}, ay, nothing, 4);
    table.add({RESET, 0x4E70}, nothing, nothing, 132);
    table.add({NOP, 0x4E71}, nothing, nothing, 4);
    table.add({STOP, 0x4E72}, Operand{ot_immw}, nothing, 4);
    table.add({RTE, 0x4E73}, nothing, nothing, 20);
    table.add({RTS, 0x4E75}, nothing, nothing, 20);
    table.add({TRAPV, 0x4E76}, nothing, nothing, 4);
    table.add({RTR, 0x4E77}, nothing, nothing, 20);
    table.add({JSR, 0x4E80, longword}, control, nothing, plus_address(16, jump_clocks));
    table.add({JMP, 0x4EC0, longword}, control, nothing, plus_address(8, jump_clocks));
    table.add({CHK, 0x4180, word}, data, dx, plus_access({10, 10}));
    table.add({LEA, 0x41C0, longword}, control, ax, plus_address(4, address_clocks));
}

constexpr void quick_family(Builder& table, Mnemonic mnemonic, unsigned bits, Operand count) {
    for (const OperandSize size : all_sizes) {
        table.add({mnemonic, bits | size_bits(size), size}, count, data_alterable, plus_access({4, 20}, {8, 12}, size));
    }
    // An address register changes as a whole, so the size that these forms carry has no effect.
    const Mnemonic on_address = mnemonic == ADD ? ADDA : SUBA;
    // 0x48 is the word size with mode 1, and 0x88 the longword size with mode 1. Byte size has no
    // form, since address registers have no byte operations.
    table.add({on_address, bits | 0x48, mnemonic == ADD ? word : longword}, count, ay, 8);
    table.add({on_address, bits | 0x88, longword}, count, ay, 8);
}

// A form for each condition but F.
constexpr void conditional_family(Builder& table, const Operation& operation, Operand src, Operand dst, int clocks) {
    for (unsigned number = 0; number < 16; ++number) {
        if (const auto condition = static_cast<Condition>(number); condition != Condition::F) {
            // The condition goes into bits 8 to 11: EQ is 7, so Bcc 0x6000 becomes 0x6700. F is 1,
            // and its opcodes are added separately by the caller: SF at 0x51C0, DBRA at 0x51C8 and
            // BSR at 0x6100.
            table.add({operation.mnemonic, operation.bits | number << 8, operation.size, condition}, src, dst, clocks);
        }
    }
}

constexpr void lines_5_to_7(Builder& table) {
    // The three-bit count field holds 1 to 7 as they are, and 0 for 8. Giving 8 its own form
    // spares the handlers that special case.
    for (const Operand count : {one_to_seven, eight}) {
        quick_family(table, ADD, 0x5000, count);
        quick_family(table, SUB, 0x5100, count);
    }
    constexpr Timing set_timing = plus_access({4, 8});
    // `conditional_family` takes a single time, so it is called once for each mode. Mode 1 is
    // missing from `data_alterable`, and its opcodes, 0x50C8 and up, are those of DBcc.
    for (const cpu68k_optype mode : data_alterable) {
        conditional_family(table, {Scc, 0x50C0 | mode_bits(mode), byte}, {mode}, nothing, set_timing[mode]);
    }
    table.add({SF, 0x51C0, byte}, data_alterable, nothing, set_timing);
    conditional_family(table, {DBcc, 0x50C8, word}, {ot_immw}, dy, 10);
    table.add({DBRA, 0x51C8, word}, Operand{ot_immw}, dy, 10);

    conditional_family(table, {Bcc, 0x6000, word}, {ot_immw}, nothing, 10);
    table.add({BSR, 0x6100, word}, Operand{ot_immw}, nothing, 18);
    // Shares its base bits with the word form above. A low byte of 0 says that a displacement word
    // follows; any other value is the displacement itself.
    conditional_family(table, {Bcc, 0x6000, byte}, {ot_quick8}, nothing, 10);
    table.add({BSR, 0x6100, byte}, Operand{ot_quick8}, nothing, 18);

    table.add({MOVE, 0x7000, longword}, Operand{ot_quick8s}, dx, 8);
}

// <ea>,Dn
constexpr void into_register_family(Builder& table, Mnemonic mnemonic, unsigned bits, Modes sources) {
    for (const OperandSize size : all_sizes) {
        // CMP is the one mnemonic of this family that keeps no result, and its longword form
        // starts from 6 where the others have 8.
        const Base long_base = {mnemonic == CMP ? 6 : 8, 6};
        table.add({mnemonic, bits | size_bits(size), size}, sources, dx, plus_access({4, 4}, long_base, size));
    }
}

// Dn,<ea>
constexpr void from_register_family(Builder& table, Mnemonic mnemonic, unsigned bits, Modes destinations) {
    for (const OperandSize size : all_sizes) {
        table.add({mnemonic, bits | size_bits(size), size}, dx, destinations, plus_access({4, 8}, {8, 12}, size));
    }
}

constexpr void decimal_family(Builder& table, Mnemonic mnemonic, unsigned bits) {
    table.add({mnemonic, bits, byte}, dy, dx, 6);
    // The second number of an operand is the position of its register field: 0 for the source, 9
    // for the destination. With 0x08 the mode is 1. Neither this nor the register form meets the
    // Dn,<ea> forms at the same base, which take memory only.
    table.add({mnemonic, bits | 0x08, byte}, Operand{ot_apredec, 0}, Operand{ot_apredec, 9}, 18);
}

constexpr void line_8(Builder& table) {
    into_register_family(table, OR, 0x8000, data);
    from_register_family(table, OR, 0x8100, memory_alterable);
    // A form has one time, so the table cannot reflect how the operands' values affect a division.
    // The size field here is 3, which the three sizes of OR never use.
    table.add({DIVU, 0x80C0, word}, data, dx, plus_access({132, 132}));
    table.add({DIVS, 0x81C0, word}, data, dx, plus_access({150, 150}));
    decimal_family(table, SBCD, 0x8100);
}

// Lines 9 and D.
constexpr void arithmetic_line(Builder& table, unsigned bits, Mnemonic plain, Mnemonic on_address, Mnemonic extended) {
    into_register_family(table, plain, bits, any_mode);
    from_register_family(table, plain, bits | 0x100, memory_alterable);
    // Bit 8 gives the size, as the size field is 3 in both: for ADDA, 0xD0C0 is the word form and
    // 0xD1C0 the longword form.
    table.add({on_address, bits | 0x0C0, word}, any_mode, ax, plus_access({8, 8}));
    table.add({on_address, bits | 0x1C0, longword}, any_mode, ax, plus_access({8, 6}, longword));
    for (const OperandSize size : all_sizes) {
        table.add({extended, bits | 0x100 | size_bits(size), size}, dy, dx, size == longword ? 8 : 4);
    }
    // Numbers of several words are added from their low end, which lies at the highest address, so
    // the memory form steps both pointers down. ADDX.L starts from 0xD000 | 0x108 | 0x80 = 0xD188.
    for (const OperandSize size : all_sizes) {
        table.add({extended, bits | 0x108 | size_bits(size), size}, Operand{ot_apredec, 0}, Operand{ot_apredec, 9},
                  size == longword ? 30 : 18);
    }
}

// CMPM, and CMPA.L with nothing to extend, are forms of CMP.
constexpr void line_b(Builder& table) {
    into_register_family(table, CMP, 0xB000, any_mode);
    table.add({CMPA, 0xB0C0, word}, any_mode, ax, plus_access({6, 6}));
    // Unlike OR and AND, EOR has no <ea>,Dn form, so a data register is a destination here. Mode 1
    // stays free for the compare of two postincremented operands below.
    from_register_family(table, EOR, 0xB100, data_alterable);
    for (const OperandSize size : all_sizes) {
        table.add({CMP, 0xB108 | size_bits(size), size}, Operand{ot_apostinc, 0}, Operand{ot_apostinc, 9},
                  size == longword ? 32 : 24);
    }
    table.add({CMP, 0xB1C0, longword}, any_mode, ax, plus_access({6, 6}, longword));
}

constexpr void line_c(Builder& table) {
    into_register_family(table, AND, 0xC000, data);
    from_register_family(table, AND, 0xC100, memory_alterable);
    table.add({MULU, 0xC0C0, word}, data, dx, plus_access({38, 38}));
    table.add({MULS, 0xC1C0, word}, data, dx, plus_access({38, 38}));
    decimal_family(table, ABCD, 0xC100);
    // The exchanges use the word and longword slots of modes 0 and 1, which AND Dn,<ea> leaves
    // free; ABCD has the byte slots. In the mixed exchange the data register is always in the
    // upper field.
    table.add({EXG, 0xC140, longword}, dy, dx, 6);
    table.add({EXG, 0xC148, longword}, ay, ax, 6);
    table.add({EXG, 0xC188, longword}, dx, ay, 6);
}

// The four kinds of shift in one direction, in the order of their two-bit type field.
using Shifts = std::array<Mnemonic, 4>;

constexpr void register_shift_family(Builder& table, const Shifts& shifts, unsigned bits) {
    for (const Operand count : {one_to_seven, eight, dx}) {
        const bool variable = count.kind == ot_dreg;
        for (unsigned type = 0; type < shifts.size(); ++type) {
            for (const OperandSize size : all_sizes) {
                // 0x20 makes the upper field name a count register instead of a count. A word LSR
                // by a register is 0xE000 | 0x40 | 0x20 | 1 << 3 = 0xE068.
                table.add({shifts[type], bits | size_bits(size) | (variable ? 0x20 : 0) | type << 3, size}, count, dy,
                          variable && size == longword ? 10 : 8);
            }
        }
    }
}

constexpr void memory_shift_family(Builder& table, const Shifts& shifts, unsigned bits) {
    for (unsigned type = 0; type < shifts.size(); ++type) {
        // Shifts in memory are of words and by one bit, so the count is implicit, and the type
        // moves up to bit 9: ROXR, type 2, is 0xE0C0 | 0x400 = 0xE4C0. Size field 3 keeps them
        // apart from the register shifts.
        table.add({shifts[type], bits | type << 9, word}, Operand{ot_implicit, 0, 1}, memory_alterable, fixed(8));
    }
}

constexpr void line_e(Builder& table) {
    constexpr Shifts right{ASR, LSR, ROXR, ROR};
    constexpr Shifts left{ASL, LSL, ROXL, ROL};
    register_shift_family(table, right, 0xE000);
    register_shift_family(table, left, 0xE100);
    memory_shift_family(table, right, 0xE0C0);
    memory_shift_family(table, left, 0xE1C0);
}

// The calls run in opcode order except for lines A and F, which come last. A form inserted
// anywhere shifts the number of each later one.
constexpr std::array<cpu68k_iibrec, iibs_num> all_forms() {
    Builder table;
    line_0(table);
    lines_1_to_3(table);
    line_4(table);
    lines_5_to_7(table);
    line_8(table);
    arithmetic_line(table, 0x9000, SUB, SUBA, SUBX);
    line_b(table);
    line_c(table);
    arithmetic_line(table, 0xD000, ADD, ADDA, ADDX);
    line_e(table);
    table.add({LINE10, 0xA000}, Operand{ot_quick12}, nothing, 4);
    table.add({LINE15, 0xF000}, Operand{ot_quick12}, nothing, 4);
    return table.forms();
}

} // namespace tab68k

inline constexpr std::array<cpu68k_iibrec, iibs_num> iibs = tab68k::all_forms();
// Numbers count from 0, so the last record of a full table has `iibs_num` - 1. A change in the
// number of forms needs the same change in `iibs_num`.
static_assert(iibs.back().form == iibs_num - 1, "the families fill the table");
