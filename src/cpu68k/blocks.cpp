// Decoded blocks and their cache.
#include "common/bus68k.h"
#include "common/ui.h"
#include "cpu68k/cpu68k.h"

#include <new>
#include <span>
#include <utility>

// The heads of the chains of blocks, linked through `next`. They own nothing; cached_blocks does.
std::array<cpu68k_ipclist*, ipclist_buckets> ipclist;
// Goes up whenever the cache is emptied, so a changed number means that block pointers from before
// are dead.
unsigned cpu68k_cache_generation;

namespace {

// Room for about a million instructions. A program that runs wild could otherwise fill any memory with blocks.
constexpr std::size_t cache_limit = std::size_t{32} << 20;

std::vector<std::unique_ptr<cpu68k_ipclist>> cached_blocks;
std::size_t cached_bytes;

// Runs `allocate`, and tells whether it found the memory.
template <typename Allocate>
bool allocated(Allocate allocate) {
    try {
        allocate();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The reference holds only until the next entry is appended, which may move them all.
cpu68k_ipcrec& append_entry(cpu68k_ipclist& block, u32 address) {
    if (!allocated([&] { block.entries.emplace_back(); })) {
        ui_err("Out of memory whilst making ipc list @ %08X", address);
    }
    return block.entries.back();
}

void decode_entries(cpu68k_ipclist& block) {
    u32 address = block.pc;
    const cpu68k_iibrec* form = nullptr;
    do {
        if (block.entries.size() == cpu68k_longest_block) {
            ui_err("Something has gone seriously wrong @ %08X", address);
        }
        const u16 opcode = mem68k_fetch<u16>(address);
        form = cpu68k_iibtable[opcode];
        // The lines below use `form` unchecked, so they rely on ui_err not returning.
        if (form == nullptr) {
            ui_err("Invalid instruction @ %08X [%04X]", address, opcode);
        }
        cpu68k_decode(address, opcode, &append_entry(block, address));
        block.clocks += form->clocks;
        // Only an instruction before the last one can cut the block short by raising an exception.
        block.may_end_early |= form->may_raise() && !form->ends_block;
        // The length is in words: an instruction of 3 words at 0x200 is followed by one at 0x206.
        address = (address + 2 * form->length) & mem68k_address_mask;
    } while (!form->ends_block);
    append_entry(block, address); // the end marker
}

bool steps_register(cpu68k_optype kind) {
    return kind == ot_apostinc || kind == ot_apredec;
}

// Recognises a test and a conditional branch back to it. Operands that step a register are ruled
// out, because each pass would then look at another address.
bool is_idle_loop(std::span<const cpu68k_ipcrec> instructions, u32 start) {
    if (instructions.size() != 2) {
        return false;
    }
    const cpu68k_iibrec& test = *cpu68k_iibtable[instructions[0].opcode];
    const cpu68k_iibrec& branch = *cpu68k_iibtable[instructions[1].opcode];
    return (test.mnemonic == Mnemonic::TST || test.mnemonic == Mnemonic::CMP) && !steps_register(test.src_kind) &&
           !steps_register(test.dst_kind) && branch.mnemonic == Mnemonic::Bcc && instructions[1].src == start;
}

// Going backwards, gives the flag-writing handler only to instructions whose flags something may read.
void choose_handlers(std::span<cpu68k_ipcrec> instructions) {
    // What runs after the block is unknown, so all flags count as needed at its end.
    u8 needed = flags_all;
    for (std::size_t i = instructions.size(); i-- > 0;) {
        cpu68k_ipcrec& ipc = instructions[i];
        ipc.set &= needed;
        ipc.handler = cpu68k_functable[ipc.opcode][ipc.set != 0 ? slot_b : slot_a];
        // The flags written are removed before those read are added, so an instruction that does
        // both still asks for the old value. If a MOVE is followed by a TST that rewrites all of
        // its flags, its `set` becomes 0 and it gets slot_a.
        needed = ipc.uses | (needed & ~ipc.set);
    }
}

} // namespace

// Makes a block without putting it in the cache; the caller owns it.
std::unique_ptr<cpu68k_ipclist> cpu68k_makeipclist(u32 pc) {
    std::unique_ptr<cpu68k_ipclist> block;
    if (!allocated([&] { block = std::make_unique<cpu68k_ipclist>(); })) {
        ui_err("Out of memory");
    }
    block->pc = pc & mem68k_address_mask;
    decode_entries(*block);

    // Leaves out the end marker, which is not an instruction.
    const std::span instructions(block->entries.data(), block->entries.size() - 1);
    block->idle_loop = is_idle_loop(instructions, block->pc);
    choose_handlers(instructions);
    return block;
}

// Destroys every cached block, so no reference from cpu68k_cache_block may be used afterwards.
void cpu68k_empty_cache() {
    ipclist.fill(nullptr);
    cached_blocks.clear();
    cached_bytes = 0;
    ++cpu68k_cache_generation;
}

// Does not look for a block already made for this address. The limit is checked before the new
// block is made, so emptying the cache cannot destroy the block about to be returned.
cpu68k_ipclist& cpu68k_cache_block(u32 pc) {
    if (cached_bytes > cache_limit) {
        cpu68k_empty_cache();
    }
    auto made = cpu68k_makeipclist(pc);
    // Stays valid after the move below, which hands over the pointer and leaves the block where it
    // is.
    cpu68k_ipclist& block = *made;
    if (!allocated([&] { cached_blocks.push_back(std::move(made)); })) {
        ui_err("Out of memory");
    }
    cached_bytes += sizeof block + block.entries.capacity() * sizeof(cpu68k_ipcrec);
    // Puts the block at the head of its bucket's chain, with the former head behind it.
    block.next = std::exchange(ipclist_bucket(pc), &block);
    return block;
}
