/*
 * Checks that executable memory comes zeroed, that PowerPC code written to it runs, and that an
 * impossible size gives null.
 */
#include "host/executable_memory.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

using host::ExecutableMemory;

TEST(ExecutableMemory, IsClearedAndOnPowerPcRunsWhatWasWrittenLast) {
    const auto memory = ExecutableMemory::allocate(4096);
    const std::span<u32> code = memory->words();
    ASSERT_EQ(code.size(), 1024U);
    EXPECT_EQ(code.back(), 0U);

    if constexpr (host::runs_powerpc_code) {
        constexpr u32 li_r3 = 0x38600000;
        constexpr u32 blr = 0x4E800020;
        for (const u32 result : {7, 42}) {
            code[0] = li_r3 | result;
            code[1] = blr;
            // The second pass overwrites code that has just run. Without this call the processor
            // could still execute the old instruction and return 7 instead of 42.
            host::synchronise_caches(code.first(2));
            EXPECT_EQ(std::bit_cast<u32 (*)()>(code.data())(), result);
        }
    }
}

TEST(ExecutableMemory, TooMuchIsRefused) {
    EXPECT_EQ(ExecutableMemory::allocate(std::numeric_limits<std::size_t>::max() - 0xFFFFF), nullptr);
}

} // namespace
