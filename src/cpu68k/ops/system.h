// The status register, supervisor mode and traps. Instructions that load the SR or the CCR do so in both
// their handlers.
#pragma once

#include "cpu68k/ops/operands.h"
#include "cpu68k/reg68k.h"

#include <cstdio>
#include <cstdlib>

namespace ops {

template <int N>
void raise_privilege_violation() {
    reg68k_internal_vector(vector_privilege_violation, instruction_address<N>());
}

// Whether the instruction may run in the present mode. If not, the exception has been raised.
template <int N>
bool permitted() {
    if (iibs[N].needs_supervisor() && !reg68k_sr_has(sr_supervisor)) {
        raise_privilege_violation<N>();
        return false;
    }
    return true;
}

inline void load_ccr(u32 value) {
    reg68k_replace_sr(sr_condition_codes, value & sr_condition_codes);
}

// The byte forms reach the CCR, and the privileged word forms the whole SR.
template <int N>
void load_status(u32 value) {
    if constexpr (iibs[N].privileged) {
        reg68k_write_sr(value);
    } else {
        load_ccr(value);
    }
}

template <int N, bool Flags, OneOf<ORSR, ANDSR, EORSR> Tag>
void execute(Tag, const cpu68k_ipcrec* ipc) {
    if (permitted<N>()) {
        const u32 sr = reg68k_sr();
        const u32 s = source<N>(ipc).read();
        load_status<N>(Tag::value == ORSR ? sr | s : Tag::value == ANDSR ? sr & s : sr ^ s);
    }
}

// MOVE to CCR reads a word too.
template <int N, bool Flags>
void execute(Op<MOVETSR>, const cpu68k_ipcrec* ipc) {
    if (permitted<N>()) {
        load_status<N>(source<N, u16>(ipc).read());
    }
}

template <int N, bool Flags>
void execute(Op<MOVEFSR>, const cpu68k_ipcrec* ipc) {
    source<N>(ipc).write(reg68k_sr());
}

template <int N, bool Flags>
void execute(Op<MOVETUSP>, const cpu68k_ipcrec* ipc) {
    if (permitted<N>()) {
        regs.sp = source<N>(ipc).read();
    }
}

template <int N, bool Flags>
void execute(Op<MOVEFUSP>, const cpu68k_ipcrec* ipc) {
    if (permitted<N>()) {
        source<N>(ipc).write(regs.sp);
    }
}

// The whole frame comes off the stack before a change of mode can exchange the stacks.
template <int N, bool Flags, OneOf<RTE, RTR> Tag>
void execute(Tag, const cpu68k_ipcrec* /*ipc*/) {
    if (permitted<N>()) {
        const u16 status = cpu68k_pop<u16>();
        reg68k_pc = cpu68k_pop<u32>();
        load_status<N>(status);
    }
}

// The PC stays on the STOP, which runs again and again until an interrupt steps past it. It can neither be run
// in user mode nor lead into it.
template <int N, bool Flags>
void execute(Op<STOP>, const cpu68k_ipcrec* ipc) {
    if (regs.stop == 0) {
        const u16 sr = source<N, u16>(ipc).read();
        if (!reg68k_sr_has(sr_supervisor) || (sr & sr_supervisor) == 0) {
            raise_privilege_violation<N>();
            return;
        }
        reg68k_write_sr(sr);
        regs.stop = 1;
    }
    reg68k_pc = instruction_address<N>();
}

template <int N, bool Flags>
void execute(Op<CHK>, const cpu68k_ipcrec* ipc) {
    const s16 bound = as_signed(source<N>(ipc).read());
    const s16 value = as_signed(destination<N>(ipc).read());
    if (value < 0 || value > bound) {
        write_flags<N, Flags>(flag_if(value < 0, sr_negative));
        reg68k_internal_vector(vector_chk, reg68k_pc);
    }
}

template <int N, bool Flags>
void execute(Op<TRAP>, const cpu68k_ipcrec* ipc) {
    reg68k_internal_vector(vector_traps + source<N, u8>(ipc).read(), reg68k_pc);
}

template <int N, bool Flags>
void execute(Op<TRAPV>, const cpu68k_ipcrec* /*ipc*/) {
    if (reg68k_sr_has(sr_overflow)) {
        reg68k_internal_vector(vector_trapv, reg68k_pc);
    }
}

template <int N, bool Flags, OneOf<LINE10, LINE15> Tag>
void execute(Tag, const cpu68k_ipcrec* /*ipc*/) {
    reg68k_internal_vector(Tag::value == LINE10 ? vector_line_a : vector_line_f, instruction_address<N>());
}

[[noreturn]] inline void end_program(const char* reason, unsigned address) {
    std::printf("%s @ %x\n", reason, address);
    std::exit(EXIT_FAILURE);
}

template <int N, bool Flags>
void execute(Op<ILLEGAL>, const cpu68k_ipcrec* /*ipc*/) {
    end_program("Illegal instruction", instruction_address<N>());
}

template <int N, bool Flags>
void execute(Op<RESET>, const cpu68k_ipcrec* /*ipc*/) {
    if (permitted<N>()) {
        end_program("RESET", instruction_address<N>());
    }
}

} // namespace ops
