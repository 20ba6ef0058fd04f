/*
 * Runs the 68000 one instruction at a time, charges for time spent stopped, and diverts it into
 * exception handlers. Interrupts and instruction exceptions meet in `enter_handler`, which stacks
 * the PC and SR and loads the new PC from the vector table. A refused interrupt waits in
 * `regs.pending`, while an exception raised by an instruction is reported through `reg68k_raised`.
 * The external entry points hold a `WorkingState` for the length of the call.
 */
#include "cpu68k/reg68k.h"

#include "common/ui.h"
#include "cpu68k/memory.h"
#include "cpu68k/slice.h"

bool reg68k_raised;

namespace {

constexpr int non_maskable_level = 7;

const cpu68k_iibrec& stop_form() {
    constexpr u16 stop_opcode = 0x4E72;
    return *cpu68k_iibtable[stop_opcode];
}

void enter_handler(int vector, u32 stacked_pc) {
    const u16 sr = reg68k_sr();
    // Supervisor mode comes first so that the frame goes on the supervisor stack. The old SR is
    // pushed last, as RTE pops it first.
    reg68k_write_sr((sr | sr_supervisor) & ~sr_trace);
    cpu68k_push<u32>(stacked_pc);
    cpu68k_push<u16>(sr);
    reg68k_pc = mem68k_fetch<u32>(4 * vector);
}

} // namespace

int reg68k_external_execute(int clocks) {
    const WorkingState state;
    return -reg68k_run_slice(clocks);
}

int reg68k_step_run() {
    int clocks = 0;
    for (int count = 0; count < cpu68k_longest_block; ++count) {
        const u16 opcode = mem68k_fetch<u16>(reg68k_pc);
        const cpu68k_iibrec* step_piib = cpu68k_iibtable[opcode];
        if (step_piib == nullptr) {
            ui_err("Invalid instruction (iib assert) @ %08X\n", reg68k_pc);
        }
        cpu68k_ipcrec step_ipc{};
        cpu68k_decode(reg68k_pc, opcode, &step_ipc);
        cpu68k_functable[opcode][slot_b](&step_ipc);
        cpu68k_clocks += step_piib->clocks;
        clocks += step_piib->clocks;
        if (step_piib->ends_block) {
            break;
        }
    }
    return clocks;
}

int reg68k_wait_stopped(int budget) {
    // Charges for passes of STOP without running them; the PC stays where it is.
    const int charge = reg68k_whole_passes(stop_form().clocks, budget);
    cpu68k_clocks += charge;
    return charge;
}

void reg68k_external_autovector(int level) {
    const WorkingState state;
    reg68k_internal_autovector(level);
}

void reg68k_internal_autovector(int level) {
    // A level must exceed the mask, except that 7 is let through even when the mask is 7.
    const bool admitted = reg68k_interrupt_mask() < level || level == non_maskable_level;
    if (!admitted || cpu68k_frozen) {
        regs.pending = static_cast<u16>(level);
        return;
    }
    if (regs.stop != 0) {
        regs.stop = 0;
        // The PC has stayed on the STOP, so it moves on before being stacked; otherwise the
        // handler would return into the STOP.
        reg68k_pc += 2 * stop_form().length;
    }
    enter_handler(vector_autovectors + level, reg68k_pc);
    // The mask rises after the old SR is stacked, so that RTE brings back the former mask.
    reg68k_replace_sr(sr_interrupt_mask, level << sr_interrupt_shift & sr_interrupt_mask);
    regs.pending = 0;
}

void reg68k_internal_vector(int vector, u32 stacked_pc) {
    enter_handler(vector, stacked_pc);
    reg68k_raised = true;
}
