// The least that is a cartridge, for tests that need only a few instructions or none.
#pragma once

#include "common/endian.h"
#include "support/files.h"

constexpr u32 tiny_cartridge_start = 0x200;

// An NTSC image that runs `code` and then waits for ever.
inline Bytes tiny_cartridge(std::vector<u16> code = {}) {
    constexpr u16 branch_to_itself = 0x60FE;
    code.push_back(branch_to_itself);
    Bytes image(2 * tiny_cartridge_start);
    store_be<u32>(&image[4], tiny_cartridge_start);
    for (std::size_t word = 0; word < code.size(); ++word) {
        store_be<u16>(&image.at(tiny_cartridge_start + 2 * word), code[word]);
    }
    return image;
}
