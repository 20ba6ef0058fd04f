// Single-instruction cases for the two processors, from the folder that VELMORANT_VECTORS names.
// A case is one line of hexadecimal values: the state before, "->", then what changes.
#pragma once

#include "common/types.h"

#include <functional>
#include <map>
#include <string>

struct VectorState {
    std::map<std::string, std::string, std::less<>> fields; // name=value, as written
    std::map<u32, u32> memory;                              // address:value

    bool has(std::string_view name) const { return fields.contains(name); }
    u32 operator[](std::string_view name) const;
};

struct VectorCase {
    VectorState before;
    VectorState after; // complete: what the line leaves out is as it was before
};

VectorCase parse_vector_case(const std::string& line);

// Runs `check` on every case of every .txt file in the sub-folder `processor`. It returns what came out
// wrong, or nothing; the current test fails with that and the line. Without the folder the test is skipped.
void run_vectors(const std::string& processor, const std::function<std::string(const VectorCase&)>& check);
