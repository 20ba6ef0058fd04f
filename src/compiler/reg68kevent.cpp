#include "compiler/reg68kevent.h"

#include "compiler/compile.h"
#include "compiler/compile_stubs.h"
#include "core/event.h"
#include "core/velmorant.h"
#include "cpu68k/slice.h"
#include "host/executable_memory.h"
#include "vdp/vdp.h"

#include <bit>
#include <cstdio>

namespace {

const compile_codebuf* compiler;
bool went_astray;

// The line events act on `regs`, and an interrupt that they raise changes the PC and SR there.
void run_due_events() {
    if (vdp_nextevent <= 0) {
        reg68k_store_state();
        event_nextevent();
        reg68k_load_state();
    }
}

// Here and in `event_compiler_ram` the budget is held aside. Any write of the 68000's, even that of an
// interrupt's frame, may start a DMA stall, which changes `vdp_nextevent` but must not change the slice.
void offer_pending() {
    const int budget = vdp_nextevent;
    reg68k_offer_pending();
    vdp_nextevent = budget;
}

// Offers the interrupt that was held back. While the 68000 still waits at a STOP after that, each slice is spent
// on it in one step, as the interpreters do, rather than by running the STOP again for every 4 clocks.
[[gnu::noinline]] void offer_pending_or_wait() {
    offer_pending();
    while (regs.stop != 0) {
        vdp_nextevent -= reg68k_wait_stopped(vdp_nextevent);
        run_due_events();
        if (vel_quit) {
            compile_quit();
            return;
        }
        offer_pending();
    }
}

} // namespace

void event_init_interpreter() {}

void event_go_interpreter() {
    const WorkingState state;
    run_due_events();
    while (!vel_quit) {
        vdp_nextevent = reg68k_run_slice(vdp_nextevent);
        run_due_events();
    }
}

bool event_compiler_available() {
    return host::runs_powerpc_code;
}

void event_init_compiler(std::size_t buffer_bytes) {
    compiler = compile_init(buffer_bytes);
}

bool event_go_compiler() {
    if (compiler == nullptr) {
        return false;
    }
    const WorkingState state;
    went_astray = false;
    std::bit_cast<void (*)()>(compiler->stub_go)();
    compile_exit();
    compiler = nullptr;
    return !went_astray;
}

void event_compiler_catchup() {
    run_due_events();
    if (vel_quit) {
        compile_quit();
        return;
    }
    // Most catch-ups find neither an interrupt held back nor the 68000 stopped.
    if ((regs.pending | regs.stop) != 0) [[unlikely]] {
        offer_pending_or_wait();
    }
}

const void* event_compiler_compile() {
    cpu68k_ipclist& block = cpu68k_block_at(reg68k_pc & mem68k_address_mask);
    if (block.translated == nullptr) {
        block.translated = compile_make(block);
    }
    return block.translated;
}

void event_compiler_ram() {
    const int budget = vdp_nextevent;
    vdp_nextevent = budget - reg68k_step_run();
}

void dump_go() {
    std::puts("go");
}

void dump_exit() {
    std::puts("exit");
}

void dump_bad() {
    std::puts("bad");
    went_astray = true;
}
