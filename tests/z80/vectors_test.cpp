/*
 * Replays recorded Z80 cases: each one sets registers, code, data and port input on a fresh rig,
 * runs it once, and compares the resulting state and tick count with the recorded outcome.
 * Mismatches are gathered into one string, which stays empty when all agree.
 */
#include "z80/z80_rig.h"

#include "support/vectors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One list serves both loading and comparing, so a register added here is set and checked alike.
void for_each_register(cpuz80_context& cpu, const auto& visit) {
    visit("af", cpu.af), visit("bc", cpu.bc), visit("de", cpu.de), visit("hl", cpu.hl);
    visit("af2", cpu.af2), visit("bc2", cpu.bc2), visit("de2", cpu.de2), visit("hl2", cpu.hl2);
    visit("ix", cpu.ix), visit("iy", cpu.iy), visit("sp", cpu.sp), visit("pc", cpu.pc);
    visit("i", cpu.i), visit("r", cpu.r), visit("iff1", cpu.iff1), visit("iff2", cpu.iff2), visit("im", cpu.im);
}

std::vector<u8> bytes_of(const std::string& digits) {
    std::vector<u8> bytes;
    // "3e05" gives 0x3e, 0x05; an odd last digit becomes a byte of its own.
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        bytes.push_back(std::stoul(digits.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

std::string check(const VectorCase& test) {
    Z80Rig rig;
    for_each_register(rig.cpu, [&](const char* name, auto& value) { value = test.before[name]; });
    // Must follow the register setup, since load places the bytes at the PC.
    rig.load(bytes_of(test.before.fields.at("code")));
    rig.data = test.before.memory;
    rig.port_input = test.before.has("in") ? test.before["in"] : 0;

    const u32 ticks = rig.run();

    std::ostringstream wrong;
    const auto compare = [&](const char* name, u32 value) {
        if (value != test.after[name]) {
            wrong << name << '=' << std::hex << value << ' ';
        }
    };
    for_each_register(rig.cpu, compare);
    compare("t", ticks);
    // Reading an absent address inserts a zero entry, so expected memory must list addresses read
    // as well as written.
    if (rig.data != test.after.memory) {
        wrong << "memory " << testing::PrintToString(rig.data);
    }
    if (rig.port_writes !=
        (test.after.has("port") ? Z80Rig::Writes{{test.after["port"], test.after["out"]}} : Z80Rig::Writes{})) {
        wrong << "ports " << testing::PrintToString(rig.port_writes);
    }
    return wrong.str();
}

TEST(Z80Vectors, EveryCaseComesOutExactly) {
    run_vectors("z80", check);
}

} // namespace
