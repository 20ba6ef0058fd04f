#include "compiler/compile.h"

#include "compiler/compile_block.h"
#include "compiler/compile_stubs.h"
#include "compiler/conventions.h"
#include "host/executable_memory.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// The first level is indexed by the PC's bank of 64 KB, the second by its word within the bank. An odd PC, which a
// real 68000 refuses, thus shares its even neighbour's entry: both run the block of the one that was reached first.
constexpr unsigned bank_shift = 16;
constexpr std::size_t banks = 256;
constexpr std::size_t words_per_bank = 32768;
constexpr std::size_t first_ram_bank = cpu68k_ram_start >> bank_shift;

// Each bank of the cartridge space has a second-level table of its own; the other banks share two.
constexpr std::size_t cartridge_tables = 64;
constexpr std::size_t ram_table = 64;
constexpr std::size_t bad_table = 65;
constexpr std::size_t num_tables = 66;

// Blocks start on a cache line.
constexpr std::size_t block_alignment = 32 / sizeof(u32);

struct Lookup {
    std::array<u32, banks> tables;
    std::array<std::array<u32, words_per_bank>, num_tables> table;
};

std::unique_ptr<Lookup> lookup;
std::unique_ptr<host::ExecutableMemory> compiler_buf;
compile_codebuf ppc_compiler;

// The start addresses of the blocks in the buffer, and the state of the block cache that they came from.
std::vector<u32> translated_pcs;
unsigned cache_generation;

u32& entry_for(u32 pc) {
    return lookup->table[pc >> bank_shift][(pc >> 1) % words_per_bank];
}

constexpr std::size_t table_of_bank(std::size_t bank) {
    if (bank < cartridge_tables) {
        return bank;
    }
    return bank >= first_ram_bank ? ram_table : bad_table;
}

void wire_tables() {
    for (std::size_t bank = 0; bank < banks; ++bank) {
        lookup->tables[bank] = host_address(lookup->table[table_of_bank(bank)].data());
    }
    for (std::size_t i = 0; i < cartridge_tables; ++i) {
        lookup->table[i].fill(host_address(ppc_compiler.stub_compile));
    }
    lookup->table[ram_table].fill(host_address(ppc_compiler.stub_ram));
    lookup->table[bad_table].fill(host_address(ppc_compiler.stub_bad));
}

const u32* here() {
    return ppc_compiler.buf_start + ppc::position();
}

// Closes the code that began at `start` and makes it fit to run. Returns null if the buffer was too short.
const u32* finish_code(std::size_t start) {
    ppc::align(block_alignment);
    if (ppc::overflowed()) {
        return nullptr;
    }
    const std::span<u32> code = compiler_buf->words().subspan(start, ppc::position() - start);
    host::synchronise_caches(code);
    return code.data();
}

void write_stubs() {
    ppc::Label exit;
    ppc_compiler.stub_go = here();
    emit_go_stub(lookup->tables.data());
    ppc_compiler.stub_exit = here();
    emit_exit_stub(exit);
    ppc_compiler.stub_compile = here();
    emit_compile_stub();
    ppc_compiler.stub_ram = here();
    emit_ram_stub();
    ppc_compiler.stub_bad = here();
    emit_bad_stub(exit);
    finish_code(0);
    ppc_compiler.buf_free = here();
}

void forget_translations() {
    for (const u32 pc : translated_pcs) {
        entry_for(pc) = host_address(ppc_compiler.stub_compile);
    }
    translated_pcs.clear();
    for (cpu68k_ipclist* bucket : ipclist) {
        for (cpu68k_ipclist* block = bucket; block != nullptr; block = block->next) {
            block->translated = nullptr;
        }
    }
    cache_generation = cpu68k_cache_generation;
}

// Appends what `emit` makes of the block. Returns null if it does not fit.
const u32* append(void (*emit)(const cpu68k_ipclist&), const cpu68k_ipclist& block) {
    const std::size_t start = ppc::position();
    emit(block);
    return finish_code(start);
}

void empty_buffer() {
    forget_translations();
    ppc::rewind(ppc_compiler.buf_free - ppc_compiler.buf_start);
}

} // namespace

const compile_codebuf* compile_init(std::size_t buffer_bytes) {
    lookup.reset(new (std::nothrow) Lookup);
    compiler_buf = host::ExecutableMemory::allocate(buffer_bytes);
    if (!lookup || !compiler_buf) {
        std::puts("memory allocation failed");
        compile_exit();
        return nullptr;
    }

    const std::span<u32> buffer = compiler_buf->words();
    ppc_compiler.buf_start = buffer.data();
    ppc_compiler.buf_end = buffer.data() + buffer.size();
    ppc::assemble_into(buffer);
    write_stubs();
    wire_tables();
    cache_generation = cpu68k_cache_generation;
    return &ppc_compiler;
}

const void* compile_make(const cpu68k_ipclist& block) {
    if (cache_generation != cpu68k_cache_generation) {
        empty_buffer(); // its code refers to entries that are gone
    }
    const u32* code = append(compile_make_block, block);
    if (code == nullptr) {
        empty_buffer();
        code = append(compile_make_block, block);
    }
    if (code == nullptr) {
        empty_buffer();
        code = append(compile_interpreted_block, block);
    }
    entry_for(block.pc) = host_address(code);
    translated_pcs.push_back(block.pc);
    return code;
}

void compile_quit() {
    for (auto& table : lookup->table) {
        table.fill(host_address(ppc_compiler.stub_exit));
    }
}

void compile_exit() {
    forget_translations();
    ppc::assemble_into({});
    compiler_buf.reset();
    lookup.reset();
}
