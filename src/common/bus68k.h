// The 68000's 24-bit bus: one handler for each 4 KB page and kind of access. `mem68k_init` fills the
// tables; a word or long is served whole by the page of its first byte.
#pragma once

#include "common/types.h"

#include <array>
#include <concepts>

constexpr u32 mem68k_address_mask = 0xFFFFFF;
constexpr unsigned mem68k_page_shift = 12;
constexpr unsigned mem68k_pages = 4096;

// Handlers take the address masked to 24 bits; values travel zero-extended.
using mem68k_memptr_handler = const u8* (*)(u32 address);
using mem68k_fetch_handler = u32 (*)(u32 address);
using mem68k_store_handler = void (*)(u32 address, u32 value);

template <typename Handler>
using mem68k_table = std::array<Handler, mem68k_pages>;

extern mem68k_table<mem68k_memptr_handler> mem68k_memptr;
extern mem68k_table<mem68k_fetch_handler> mem68k_fetch_byte;
extern mem68k_table<mem68k_fetch_handler> mem68k_fetch_word;
extern mem68k_table<mem68k_fetch_handler> mem68k_fetch_long;
extern mem68k_table<mem68k_store_handler> mem68k_store_byte;
extern mem68k_table<mem68k_store_handler> mem68k_store_word;
extern mem68k_table<mem68k_store_handler> mem68k_store_long;

template <typename T>
concept bus_width = std::same_as<T, u8> || std::same_as<T, u16> || std::same_as<T, u32>;

template <bus_width T>
constexpr const auto& mem68k_fetch_table() {
    return sizeof(T) == 1 ? mem68k_fetch_byte : sizeof(T) == 2 ? mem68k_fetch_word : mem68k_fetch_long;
}

template <bus_width T>
constexpr const auto& mem68k_store_table() {
    return sizeof(T) == 1 ? mem68k_store_byte : sizeof(T) == 2 ? mem68k_store_word : mem68k_store_long;
}

template <bus_width T>
T mem68k_fetch(u32 address) {
    address &= mem68k_address_mask;
    return static_cast<T>(mem68k_fetch_table<T>()[address >> mem68k_page_shift](address));
}

template <bus_width T>
void mem68k_store(u32 address, std::type_identity_t<T> value) {
    address &= mem68k_address_mask;
    mem68k_store_table<T>()[address >> mem68k_page_shift](address, value);
}

// Where the words of the instruction at `address` can be read.
inline const u8* mem68k_code(u32 address) {
    address &= mem68k_address_mask;
    return mem68k_memptr[address >> mem68k_page_shift](address);
}
