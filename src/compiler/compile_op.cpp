/*
 * Chooses the function that emits host code for a 68000 mnemonic. The block compiler describes the
 * instruction in an Instruction and passes it to that function. It also compares the returned
 * pointer with translate_bit_operation to learn which flags a handler writes, so the mapping
 * matters beyond the call itself.
 */
#include "compiler/compile_op.h"

Translation translation_of(Mnemonic mnemonic) {
    using enum Mnemonic;
    switch (mnemonic) {
    case ADD: return translate_add;
    case ADDA: return translate_adda;
    case ADDX: return translate_addx;
    case SUB: return translate_sub;
    case SUBA: return translate_suba;
    case SUBX: return translate_subx;
    case CMP: return translate_cmp;
    case CMPA: return translate_cmpa;
    case NEG: return translate_neg;
    case NEGX: return translate_negx;
    case MULU: return translate_mulu;
    case MULS: return translate_muls;
    case DIVU: return translate_divu;
    case DIVS: return translate_divs;

    // The three share one function, so only the mnemonic in the Instruction still tells them
    // apart.
    case OR:
    case AND:
    case EOR: return translate_logic;
    case NOT: return translate_not;
    case TST: return translate_tst;
    case TAS: return translate_tas;
    // These must stay on one function: flags_of_handler recognises them by it, and would otherwise
    // take an entry whose set is 0 to write no flags.
    case BTST:
    case BCHG:
    case BCLR:
    case BSET: return translate_bit_operation;

    case MOVE: return translate_move;
    case MOVEA: return translate_movea;
    case MOVEFSR: return translate_move_from_sr;
    case LEA: return translate_lea;
    case CLR: return translate_clr;
    case EXG: return translate_exg;
    case SWAP: return translate_swap;
    case EXT: return translate_ext;

    case ASL: return translate_asl;
    case ASR: return translate_asr;
    case LSL: return translate_lsl;
    case LSR: return translate_lsr;
    case ROL: return translate_rol;
    case ROR: return translate_ror;
    case ROXL: return translate_roxl;
    case ROXR: return translate_roxr;

    case NOP: return translate_nop;
    case Bcc: return translate_bcc;
    case DBRA: return translate_dbra;
    case BSR: return translate_bsr;
    case JSR: return translate_jsr;
    case JMP: return translate_jmp;
    case RTS: return translate_rts;

    // Not an error: translate returns false, and the block calls the entry's handler instead.
    default: return nullptr;
    }
}
