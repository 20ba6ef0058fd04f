// A 68000 bus that is plain memory throughout, with the work RAM in its usual place. It keeps a log of
// what goes through the page tables.
#pragma once

#include "common/bus68k.h"

#include <span>
#include <string>
#include <vector>

struct BusAccess {
    bool write;
    unsigned bytes;
    u32 address;
    u32 value;

    bool operator==(const BusAccess&) const = default;
};

namespace flat_bus {

// Gives every page the same handlers: for a byte, a word and a long.
void cover_with(mem68k_memptr_handler code, std::array<mem68k_fetch_handler, 3> fetches,
                std::array<mem68k_store_handler, 3> stores);

// Fills the page tables, and clears the memory, the work RAM and the log.
void install();

// Clears the log, and the memory below the work RAM. Quick when little was written.
void clear();

// These leave no trace in the log.
u16 peek(u32 address);
void poke(u32 address, u16 word);
void poke(u32 address, std::span<const u16> words);

std::vector<BusAccess>& log();

// The log as text: "r.l 1000, w.w 1002=beef".
std::string trace();

} // namespace flat_bus
