#include "compiler/compile_stubs.h"

#include "compiler/conventions.h"
#include "cpu68k/cpu68k.h"
#include "vdp/vdp.h"

using namespace ppc;

namespace {

// The one stack frame in which all generated code runs. The return address goes into the caller's frame.
constexpr s16 frame_size = 0x270;
constexpr s16 return_address_slot = frame_size + 4;

// The registers from 14 up belong to the caller. r14 to r16 are left out, since they carry the working state
// in and out.
constexpr u32 first_preserved = 14;
constexpr u32 first_saved_general = 17;
constexpr u32 registers = 32;

constexpr s16 general_slot(u32 n) {
    return static_cast<s16>(0x198 + 4 * (n - first_preserved));
}

constexpr s16 float_slot(u32 n) {
    return static_cast<s16>(0x1E0 + 8 * (n - first_preserved));
}

} // namespace

void emit_dispatch() {
    rlwinm(r6, reg_pc, 18, 22, 29); // bits 16-23 of the PC, times 4
    lwzx(r7, r6, reg_tables);
    rlwinm(r6, reg_pc, 1, 15, 29); // bits 1-15, times 4
    lwzx(r7, r6, r7);
    mtlr(r7);
    blr();
}

void emit_catchup() {
    emit_call(event_compiler_catchup);
    lwz(reg_budget, 0, reg_nextevent);
}

void emit_go_stub(const u32* first_level_table) {
    stwu(r1, -frame_size, r1);
    mflr(r0);
    stw(r0, return_address_slot, r1);
    for (u32 n = first_preserved; n < registers; ++n) {
        stfd(FloatReg{n}, float_slot(n), r1);
    }
    for (u32 n = first_saved_general; n < registers; ++n) {
        stw(Reg{n}, general_slot(n), r1);
    }
    emit_call(dump_go);
    li32(reg_tables, host_address(first_level_table));
    li32(reg_clocks, host_address(&cpu68k_clocks));
    li32(reg_nextevent, host_address(&vdp_nextevent));
    emit_catchup();
    emit_dispatch();
}

void emit_exit_stub(Label& exit) {
    bind(exit);
    emit_call(dump_exit);
    for (u32 n = first_saved_general; n < registers; ++n) {
        lwz(Reg{n}, general_slot(n), r1);
    }
    for (u32 n = first_preserved; n < registers; ++n) {
        lfd(FloatReg{n}, float_slot(n), r1);
    }
    lwz(r0, return_address_slot, r1);
    mtlr(r0);
    addi(r1, r1, frame_size);
    blr();
}

void emit_compile_stub() {
    emit_call(event_compiler_compile);
    mtlr(r3);
    blr();
}

void emit_ram_stub() {
    Label dispatch;
    stw(reg_budget, 0, reg_nextevent);
    emit_call(event_compiler_ram);
    lwz(reg_budget, 0, reg_nextevent);
    cmpwi(reg_budget, 0);
    bgt_likely(dispatch);
    emit_catchup();
    bind(dispatch);
    emit_dispatch();
}

void emit_bad_stub(Label& exit) {
    emit_call(dump_bad);
    b(exit);
}
