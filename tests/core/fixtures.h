// What the core's tests share.
#pragma once

#include "common/endian.h"
#include "support/files.h"

#include <sys/resource.h>

#include <algorithm>
#include <string_view>

// A cartridge for the given regions, whose 68000 sits in a loop with interrupts masked.
inline Bytes idle_cartridge(std::string_view regions = "JUE") {
    constexpr u16 branch_to_itself = 0x60FE;
    Bytes image(0x202);
    store_be<u32>(&image[0], 0xFFFE00);
    store_be<u32>(&image[4], 0x200);
    std::ranges::copy(regions, &image[0x1F0]);
    store_be<u16>(&image[0x200], branch_to_itself);
    return image;
}

// Lowers one of the process's resource limits for the length of a scope.
class Limit {
public:
    using Resource = decltype(RLIMIT_FSIZE);

    Limit(Resource resource, rlim_t value) : resource_(resource) {
        getrlimit(resource_, &before_);
        const rlimit lowered{value, before_.rlim_max};
        setrlimit(resource_, &lowered);
    }
    ~Limit() { setrlimit(resource_, &before_); }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

private:
    Resource resource_;
    rlimit before_{};
};
