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

void synchronise_caches(std::span<u32> code) {
    char* start = static_cast<char*>(static_cast<void*>(code.data()));
    __builtin___clear_cache(start, start + code.size_bytes());
}

} // namespace host
