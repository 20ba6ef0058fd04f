// Runs one translated block and comes straight back, in place of compiled mode's stubs. For PowerPC hosts.
#pragma once

#include "compiler/compile.h"
#include "compiler/conventions.h"
#include "compiler/reg68kevent.h"
#include "cpu68k/working_state.h"
#include "host/executable_memory.h"

#include <bit>

class BlockRunner {
public:
    BlockRunner() {
        write_entry();
        compile_init(compile_buffer_bytes);
    }

    ~BlockRunner() { compile_exit(); }
    BlockRunner(const BlockRunner&) = delete;
    BlockRunner& operator=(const BlockRunner&) = delete;

    // Runs a block's code on `regs`. Returns the clocks that it took off the budget.
    int run(const void* code) const {
        constexpr int ample_budget = 1 << 30;
        const WorkingState state;
        return ample_budget - std::bit_cast<int (*)(const void*, int)>(entry_->words().data())(code, ample_budget);
    }

private:
    // The block's dispatch finds the way back in every entry of a lookup table of our own.
    void write_entry() {
        using namespace ppc;
        constexpr s16 frame = 48;
        constexpr std::array saved{reg_budget, reg_tables, reg_clocks, reg_source, reg_address, r0};
        const auto transfer_saved = [&](auto transfer) {
            for (s16 slot = 8; const Reg reg : saved) {
                transfer(reg, slot += 4, r1);
            }
        };

        assemble_into(entry_->words());
        stwu(r1, -frame, r1);
        mflr(r0);
        transfer_saved(stw);
        mr(reg_budget, r4);
        li32(reg_tables, host_address(first_level_.data()));
        li32(reg_clocks, host_address(&cpu68k_clocks));
        mtlr(r3);
        blr();

        second_level_.assign(32768, host_address(&entry_->words()[position()]));
        first_level_.fill(host_address(second_level_.data()));
        mr(r3, reg_budget);
        transfer_saved(lwz);
        mtlr(r0);
        addi(r1, r1, frame);
        blr();
        host::synchronise_caches(entry_->words());
    }

    std::unique_ptr<host::ExecutableMemory> entry_ = host::ExecutableMemory::allocate(4096);
    std::array<u32, 256> first_level_{};
    std::vector<u32> second_level_;
};
