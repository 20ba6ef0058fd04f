// The saved-state file, apart from what it holds: a line of text, then named records back to back.
//
//     module name, NUL, item name, NUL, instance (1 byte), width (1 byte), count (4 bytes), elements
//
// The count and the elements are big-endian.
#pragma once

#include "common/types.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What a record holds. All of it must agree for a record to be used; the case of the names need not.
struct StateKey {
    std::string_view module;
    std::string_view item;
    u8 instance;
    u8 width; // of an element, in bytes
    u32 count;
};

struct state_record {
    StateKey key;
    std::span<const u8> data;
};

// The header line, to which records are then appended.
std::vector<u8> state_begin_file();

// Appends a record, and returns the room for its elements.
std::span<u8> state_append_record(std::vector<u8>& file, const StateKey& key);

// The records of a file, pointing into it; nothing if it is malformed.
std::optional<std::vector<state_record>> state_parse(std::span<const u8> file);

// The elements of the last record that matches; empty if none does.
std::span<const u8> state_find(std::span<const state_record> records, const StateKey& key);
