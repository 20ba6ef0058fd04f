/*
 * Keeps one array for everything below the work RAM and uses `cpu68k_ram` for the rest. The
 * handlers in the page tables go through `fetch` and `store`, which log, while `peek`, `poke` and
 * the code pointers bypass the log. `put` notes each address that it writes outside the work RAM,
 * so that `clear` need wipe only those.
 */
#include "support/flat_bus.h"

#include "cpu68k/memory.h"

#include <sstream>

namespace {

// Leaves room for a long, read or wiped by `clear`, that begins in the last bytes before the work
// RAM.
constexpr u32 code_padding = 16;

std::array<u8, cpu68k_ram_start + code_padding> memory;
std::vector<u32> written;
std::vector<BusAccess> accesses;

u8* place(u32 address) {
    return cpu68k_in_ram(address) ? &cpu68k_ram[address % cpu68k_ram_size] : &memory[address & mem68k_address_mask];
}

template <typename T>
void put(u32 address, T value) {
    if (!cpu68k_in_ram(address)) {
        written.push_back(address);
    }
    store_be<T>(place(address), value);
}

template <typename T>
u32 fetch(u32 address) {
    const T value = load_be<T>(place(address));
    accesses.push_back({false, sizeof(T), address, value});
    return value;
}

template <typename T>
void store(u32 address, u32 value) {
    // Logs the value as given, before it is cut to the size of `T`.
    accesses.push_back({true, sizeof(T), address, value});
    put(address, static_cast<T>(value));
}

} // namespace

namespace flat_bus {

void cover_with(mem68k_memptr_handler code, std::array<mem68k_fetch_handler, 3> fetches,
                std::array<mem68k_store_handler, 3> stores) {
    mem68k_memptr.fill(code);
    mem68k_fetch_byte.fill(fetches[0]);
    mem68k_fetch_word.fill(fetches[1]);
    mem68k_fetch_long.fill(fetches[2]);
    mem68k_store_byte.fill(stores[0]);
    mem68k_store_word.fill(stores[1]);
    mem68k_store_long.fill(stores[2]);
}

void install() {
    cover_with([](u32 address) -> const u8* { return place(address); }, {fetch<u8>, fetch<u16>, fetch<u32>},
               {store<u8>, store<u16>, store<u32>});
    cpu68k_ram.fill(0);
    clear();
}

void clear() {
    for (const u32 address : written) {
        // A long covers the widest store. Where less was written, the bytes after it are to be 0
        // anyway.
        store_be<u32>(place(address), 0);
    }
    written.clear();
    accesses.clear();
}

u16 peek(u32 address) {
    return load_be<u16>(place(address));
}

void poke(u32 address, u16 word) {
    put(address, word);
}

void poke(u32 address, std::span<const u16> words) {
    for (const u16 word : words) {
        put(address, word);
        address += 2;
    }
}

std::vector<BusAccess>& log() {
    return accesses;
}

std::string trace() {
    std::ostringstream text;
    const char* separator = "";
    for (const BusAccess& access : accesses) {
        // 1, 2 and 4 bytes, halved, pick b, w and l. The first separator is empty.
        text << std::exchange(separator, ", ") << (access.write ? "w." : "r.") << "bwl"[access.bytes / 2] << ' '
             << std::hex << access.address;
        if (access.write) {
            text << '=' << access.value;
        }
    }
    return text.str();
}

} // namespace flat_bus
