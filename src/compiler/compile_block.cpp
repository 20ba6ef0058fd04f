#include "compiler/compile_block.h"

#include "compiler/compile_op.h"
#include "compiler/compile_stubs.h"
#include "cpu68k/slice.h"

#include <span>
#include <utility>

using namespace ppc;

namespace {

const cpu68k_iibrec& form_of(const cpu68k_ipcrec& ipc) {
    return *cpu68k_iibtable[ipc.opcode];
}

// How many of the entries run no later than the last one that may raise an exception.
std::size_t entries_up_to_last_exception(std::span<const cpu68k_ipcrec> entries) {
    std::size_t count = entries.size();
    while (count > 0 && !form_of(entries[count - 1]).may_raise()) {
        --count;
    }
    return count;
}

// The flags that an entry's handler writes: all of its form's or none. Bit operations always write theirs.
u8 flags_of_handler(const cpu68k_ipcrec& ipc) {
    const cpu68k_iibrec& form = form_of(ipc);
    return ipc.set != 0 || translation_of(form.mnemonic) == translate_bit_operation ? form.set : 0;
}

Instruction describe(const cpu68k_ipclist& block, const cpu68k_ipcrec& ipc, u8 wanted_flags) {
    const cpu68k_iibrec& form = form_of(ipc);
    const auto operand = [&](cpu68k_optype kind, unsigned field, u32 value) {
        return Operand{kind, form.size, bits(ipc.opcode, field, 3), kind == ot_implicit ? form.implicit : value};
    };
    return {
        .block = block,
        .mnemonic = form.mnemonic,
        .condition = form.condition,
        .size = form.size,
        .bytes = static_cast<s16>(2 * form.length),
        .src = operand(form.src_kind, form.src_pos, ipc.src),
        .dst = operand(form.dst_kind, form.dst_pos, ipc.dst),
        .flags = {wanted_flags, form.size},
    };
}

// Returns false, with nothing emitted, if the instruction is left to its handler.
bool translate(const cpu68k_ipclist& block, const cpu68k_ipcrec& ipc, u8 wanted_flags) {
    const Instruction op = describe(block, ipc, wanted_flags);
    const Translation translation = translation_of(op.mnemonic);
    if (translation == nullptr) {
        return false;
    }

    const std::size_t start = position();
    begin_instruction();
    translation(op);
    if (instruction_rejected()) {
        rewind(start);
        return false;
    }
    if (!form_of(ipc).ends_block) {
        addi(reg_pc, reg_pc, op.bytes);
    }
    return true;
}

void call_handler(const cpu68k_ipcrec& ipc) {
    li32(r3, host_address(&ipc));
    emit_call(ipc.handler);
}

// An exception in the middle of a block ends it.
void call_handler_that_may_raise(const cpu68k_ipclist& block, const cpu68k_ipcrec& ipc) {
    static_assert(sizeof reg68k_raised == 1);
    Label no_exception;
    li32(reg_address, host_address(&reg68k_raised));
    li(r0, 0);
    stb(r0, 0, reg_address);
    call_handler(ipc);
    lbz(r0, 0, reg_address);
    cmpwi(r0, 0);
    beq(no_exception);
    compile_epilogue(block);
    bind(no_exception);
}

// Adds the clocks in `charge` to the time and takes them off the budget, comparing what is left with zero.
void charge_register(Reg charge) {
    lwz(r7, 0, reg_clocks);
    add(r7, r7, charge);
    stw(r7, 0, reg_clocks);
    subf_rc(reg_budget, charge, reg_budget);
}

void charge_once(int clocks) {
    if (std::in_range<s16>(clocks)) {
        lwz(r7, 0, reg_clocks);
        addi(r7, r7, static_cast<s16>(clocks));
        stw(r7, 0, reg_clocks);
        addic_rc(reg_budget, reg_budget, static_cast<s16>(-clocks));
    } else {
        li32(r5, clocks);
        charge_register(r5);
    }
}

// An idle loop is charged for as many passes as use the budget up. It has two instructions, so few clocks.
void charge_passes(int clocks) {
    li(r6, static_cast<s16>(clocks));
    addi(r5, reg_budget, static_cast<s16>(clocks - 1));
    divw(r5, r5, r6);
    mullw(r5, r5, r6);
    charge_register(r5);
}

} // namespace

void compile_make_block(const cpu68k_ipclist& block) {
    const std::span entries(block.entries.data(), block.entries.size() - 1); // without the end marker

    // An exception stacks the flags, dead ones included. As far as the last instruction that may raise one,
    // they are therefore kept exactly as the handlers would keep them; after it, only the live ones are computed.
    const std::size_t exact = entries_up_to_last_exception(entries);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const cpu68k_ipcrec& ipc = entries[i];
        if (translate(block, ipc, i < exact ? flags_of_handler(ipc) : ipc.set)) {
            continue;
        }
        if (form_of(ipc).may_raise() && !form_of(ipc).ends_block) {
            call_handler_that_may_raise(block, ipc);
        } else {
            call_handler(ipc);
        }
    }
    compile_epilogue(block);
}

void compile_interpreted_block(const cpu68k_ipclist& block) {
    li32(r3, host_address(&block));
    emit_call(reg68k_run_entries);
    compile_epilogue(block);
}

void compile_epilogue(const cpu68k_ipclist& block) {
    Label dispatch;
    if (block.idle_loop) {
        charge_passes(block.clocks);
    } else {
        charge_once(block.clocks);
        bgt_likely(dispatch);
    }
    stw(reg_budget, 0, reg_nextevent);
    emit_catchup();
    bind(dispatch);
    emit_dispatch();
}
