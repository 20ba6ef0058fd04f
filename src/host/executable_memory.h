// Memory for code that is generated at run time.
#pragma once

#include "common/types.h"

#include <cstddef>
#include <memory>
#include <span>

namespace host {

// Whether the processor runs 32-bit big-endian PowerPC code.
#if defined(__powerpc__) && !defined(__powerpc64__) && defined(__BIG_ENDIAN__)
constexpr bool runs_powerpc_code = true;
#else
constexpr bool runs_powerpc_code = false;
#endif

class ExecutableMemory {
public:
    // Cleared memory that starts on a page boundary; null if there is none to be had.
    static std::unique_ptr<ExecutableMemory> allocate(std::size_t bytes);

    ~ExecutableMemory();
    ExecutableMemory(const ExecutableMemory&) = delete;
    ExecutableMemory& operator=(const ExecutableMemory&) = delete;

    std::span<u32> words() const { return words_; }

private:
    explicit ExecutableMemory(std::span<u32> words) : words_(words) {}

    std::span<u32> words_;
};

// Makes freshly written code visible to instruction fetch. Code must not run before this.
void synchronise_caches(std::span<u32> code);

} // namespace host
