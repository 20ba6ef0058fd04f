// Conditions, branches, jumps and subroutines.
#pragma once

#include "cpu68k/ops/operands.h"

namespace ops {

inline bool holds(Condition condition) {
    // Overflow inverts the sign of a difference, so "less" is N differing from V. Comparing the
    // bytes 0x80 and 0x01 leaves 0x7F with N clear and V set: -128 is less than 1.
    const bool less = reg68k_sr_has(sr_negative) != reg68k_sr_has(sr_overflow);
    switch (condition) {
    case Condition::T: return true;
    case Condition::F: return false;
    case Condition::HI: return !reg68k_sr_has(sr_carry | sr_zero);
    case Condition::LS: return reg68k_sr_has(sr_carry | sr_zero);
    case Condition::CC: return !reg68k_sr_has(sr_carry);
    case Condition::CS: return reg68k_sr_has(sr_carry);
    case Condition::NE: return !reg68k_sr_has(sr_zero);
    case Condition::EQ: return reg68k_sr_has(sr_zero);
    case Condition::VC: return !reg68k_sr_has(sr_overflow);
    case Condition::VS: return reg68k_sr_has(sr_overflow);
    case Condition::PL: return !reg68k_sr_has(sr_negative);
    case Condition::MI: return reg68k_sr_has(sr_negative);
    case Condition::GE: return !less;
    case Condition::LT: return less;
    case Condition::GT: return !less && !reg68k_sr_has(sr_zero);
    case Condition::LE: return less || reg68k_sr_has(sr_zero);
    }
    return false;
}

// SF and DBRA count as condition F whatever the table holds for them, so DBRA loops on its counter
// alone.
template <int N>
constexpr Condition condition_of =
    iibs[N].mnemonic == SF || iibs[N].mnemonic == DBRA ? Condition::F : iibs[N].condition;

template <int N, bool Flags, OneOf<Scc, SF> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    source<N>(ipc).write(holds(condition_of<N>) ? 0xFF : 0x00);
}

template <int N, bool Flags, OneOf<DBcc, DBRA> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    if (holds(condition_of<N>)) {
        return;
    }
    const auto counter = destination<N>(ipc);
    const u16 count = counter.read();
    // The count wraps as a word and the test below uses its old value. Starting from 2, the branch
    // is taken at 2 and 1; at 0 the counter becomes 0xFFFF and the loop ends, so the body runs
    // three times. The register's high word is kept.
    counter.write(count - 1);
    if (count != 0) {
        reg68k_pc = ipc->src;
    }
}

template <int N, bool Flags>
void execute(Op<Bcc>, const cpu68k_ipcrec* ipc) {
    if (holds(condition_of<N>)) {
        reg68k_pc = ipc->src;
    }
}

inline void call(u32 target) {
    // The return address is saved before the PC is replaced, and the push comes last, as the store
    // does in `write_result`.
    const u32 return_address = reg68k_pc;
    reg68k_pc = target;
    cpu68k_push<u32>(return_address);
}

template <int N, bool Flags>
void execute(Op<BSR>, const cpu68k_ipcrec* ipc) {
    call(ipc->src);
}

template <int N, bool Flags>
void execute(Op<JSR>, const cpu68k_ipcrec* ipc) {
    // The address is worked out before `call` pushes, so a target based on A7 uses the stack
    // pointer as it was.
    call(source<N>(ipc).address());
}

template <int N, bool Flags>
void execute(Op<JMP>, const cpu68k_ipcrec* ipc) {
    reg68k_pc = source<N>(ipc).address();
}

template <int N, bool Flags>
void execute(Op<RTS>, const cpu68k_ipcrec* /*ipc*/) {
    reg68k_pc = cpu68k_pop<u32>();
}

template <int N, bool Flags>
void execute(Op<NOP>, const cpu68k_ipcrec* /*ipc*/) {}

} // namespace ops
