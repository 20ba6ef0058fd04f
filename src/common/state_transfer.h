// How a chip puts its records into a saved state and takes them out again. One list of calls serves
// both directions: saving appends a record, loading fills `data` from it, or with zeros if it is missing.
#pragma once

#include "common/types.h"

#include <span>
#include <string_view>

void state_transfer8(std::string_view module, std::string_view item, int instance, std::span<u8> data);
void state_transfer16(std::string_view module, std::string_view item, int instance, std::span<u16> data);
void state_transfer32(std::string_view module, std::string_view item, int instance, std::span<u32> data);

// Whether the transfers under way fill the machine from a file.
bool state_loading();

// A record of one element, as wide as `Stored`, for a variable of any integer or enum type.
template <typename Stored, typename T>
void state_transfer(std::string_view module, std::string_view item, int instance, T& variable) {
    auto element = static_cast<Stored>(variable);
    if constexpr (sizeof(Stored) == 1) {
        state_transfer8(module, item, instance, {&element, 1});
    } else if constexpr (sizeof(Stored) == 2) {
        state_transfer16(module, item, instance, {&element, 1});
    } else {
        state_transfer32(module, item, instance, {&element, 1});
    }
    if (state_loading()) {
        variable = static_cast<T>(element);
    }
}
