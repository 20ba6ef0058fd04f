#include "host/executable_memory.h"

#include <sys/mman.h>

namespace host {

std::unique_ptr<ExecutableMemory> ExecutableMemory::allocate(std::size_t bytes) {
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return nullptr;
    }
    return std::unique_ptr<ExecutableMemory>(new ExecutableMemory({static_cast<u32*>(start), bytes / sizeof(u32)}));
}

ExecutableMemory::~ExecutableMemory() {
    munmap(words_.data(), words_.size_bytes());
}

// Spelt out, because GCC's built-in for this does nothing on PowerPC. Going word by word suits cache lines of
// any length. Other hosts never run the code.
void synchronise_caches([[maybe_unused]] std::span<u32> code) {
#ifdef __powerpc__
    for (const u32& word : code) {
        asm volatile("dcbst 0,%0" : : "r"(&word) : "memory"); // out of the data cache into memory
    }
    asm volatile("sync" : : : "memory");
    for (const u32& word : code) {
        asm volatile("icbi 0,%0" : : "r"(&word) : "memory"); // drop what the instruction cache holds
    }
    asm volatile("sync; isync" : : : "memory");
#endif
}

} // namespace host
