// The Z80 core on a test bench: 8 KB of code, a flat 64 KB of data and a log of its writes.
#pragma once

#include "z80/z80core.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

class Z80Rig {
public:
    using Writes = std::vector<std::pair<u32, u32>>; // address or port, value

    cpuz80_context cpu{}; // goes into the core before each run, and is read back after it
    std::map<u32, u32> data;
    u8 port_input = 0;
    Writes memory_writes;
    Writes port_writes;

    Z80Rig() {
        z80_reset();
        z80_elapsedticks(true);
        cpu.base = code_.data();
        cpu.memoryRead = memory_read_.data();
        cpu.memoryWrite = memory_write_.data();
        cpu.ioRead = port_read_.data();
        cpu.ioWrite = port_write_.data();
        cpu.intAddress = z80_int_address;
    }
    Z80Rig(const Z80Rig&) = delete;
    Z80Rig& operator=(const Z80Rig&) = delete;

    // Puts code at the PC.
    void load(const std::vector<u8>& bytes) {
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            code_[(cpu.pc + n) % code_.size()] = bytes[n];
        }
    }

    // Returns the T-states that were run.
    u32 run(int budget = 1) {
        z80_setcontext(&cpu);
        z80_exec(budget);
        z80_getcontext(&cpu);
        return z80_elapsedticks(true);
    }

    int interrupt(int bus = 0) {
        z80_setcontext(&cpu);
        const int result = z80_int(bus);
        z80_getcontext(&cpu);
        return result;
    }

private:
    static Z80Rig& owner(const auto* record) { return *static_cast<Z80Rig*>(record->user); }

    static u8 read_memory(u32 address, const cpuz80_memregion<Z80Access::read>* record) {
        return owner(record).data[address];
    }
    static void write_memory(u32 address, u8 value, const cpuz80_memregion<Z80Access::write>* record) {
        owner(record).data[address] = value;
        owner(record).memory_writes.emplace_back(address, value);
    }
    static u8 read_port(u32 /*port*/, const cpuz80_portregion<Z80Access::read>* record) {
        return owner(record).port_input;
    }
    static void write_port(u32 port, u8 value, const cpuz80_portregion<Z80Access::write>* record) {
        owner(record).port_writes.emplace_back(port, value);
    }

    std::vector<u8> code_ = std::vector<u8>(z80_code_size);
    std::array<cpuz80_memregion<Z80Access::read>, 2> memory_read_{{{0, 0xFFFF, read_memory, this}, {}}};
    std::array<cpuz80_memregion<Z80Access::write>, 2> memory_write_{{{0, 0xFFFF, write_memory, this}, {}}};
    std::array<cpuz80_portregion<Z80Access::read>, 2> port_read_{{{0, 0xFF, read_port, this}, {}}};
    std::array<cpuz80_portregion<Z80Access::write>, 2> port_write_{{{0, 0xFF, write_port, this}, {}}};
};
