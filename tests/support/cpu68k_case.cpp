/*
 * Puts a case's state into `regs` and the flat bus, runs the instruction, and gathers what differs
 * from the expected state as text. `compare_memory` also undoes the run: it zeroes each expected
 * word once it has checked it, so that anything else than zero afterwards is a stray write. It
 * reads with `peek`, which leaves the log that it walks through unchanged.
 */
#include "support/cpu68k_case.h"

#include "cpu68k/memory.h"
#include "cpu68k/reg68k.h"
#include "support/flat_bus.h"

#include <sstream>

namespace {

// In the order of `regs`, so that a name's place is its index. a7 is left out because its value
// depends on the mode.
constexpr std::array<std::string_view, reg_a7> register_names{"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                                              "a0", "a1", "a2", "a3", "a4", "a5", "a6"};

cpu68k_regfile registers_of(const VectorState& state) {
    const auto field = [&](std::string_view name) { return state.has(name) ? state[name] : 0; };
    cpu68k_regfile file{};
    for (std::size_t i = 0; i < register_names.size(); ++i) {
        file.regs[i] = field(register_names[i]);
    }
    file.pc = field("pc");
    file.sr = low_word(field("sr"));
    // The mode in `sr` decides which stack pointer is a7, and the other goes to `sp`: with
    // sr=2700, a7 is ssp.
    const bool supervisor = (file.sr & sr_supervisor) != 0;
    file.regs[reg_a7] = field(supervisor ? "ssp" : "usp");
    file.sp = field(supervisor ? "usp" : "ssp");
    return file;
}

class Differences {
public:
    template <typename Name>
    void compare(const Name& name, u32 found, u32 expected, u32 ignored = 0) {
        if (((found ^ expected) & ~ignored) != 0) {
            std::ostringstream line;
            line << std::hex << name << " is " << found << ", not " << expected << '\n';
            text_ += line.str();
        }
    }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

void compare_registers(Differences& differences, const cpu68k_regfile& expected, u32 ignored_flags) {
    for (std::size_t i = 0; i < register_names.size(); ++i) {
        differences.compare(register_names[i], regs.regs[i], expected.regs[i]);
    }
    differences.compare("a7", regs.regs[reg_a7], expected.regs[reg_a7]);
    differences.compare("the other stack pointer", regs.sp, expected.sp);
    differences.compare("pc", regs.pc, expected.pc);
    differences.compare("sr", regs.sr, expected.sr, ignored_flags);
}

// Takes the expected words out of the memory, so that whatever remains was written by mistake.
void compare_memory(Differences& differences, const VectorState& expected, u32 ignored_flags) {
    const u32 stack = regs.regs[reg_a7] & mem68k_address_mask;
    bool uses_ram = false;
    for (const auto& [address, word] : expected.memory) {
        // After an exception the word at the top of the stack is the saved SR, whose flags get the
        // same leniency as those in `sr`.
        differences.compare(address, flat_bus::peek(address), word,
                            reg68k_raised && address == stack ? ignored_flags : 0);
        flat_bus::poke(address, 0);
        uses_ram = uses_ram || cpu68k_in_ram(address);
    }
    for (const BusAccess& access : flat_bus::log()) {
        // A byte or a word takes one turn, and a long takes two, at offsets 0 and 2.
        for (u32 offset = 0; access.write && offset < access.bytes; offset += 2) {
            differences.compare(access.address + offset, flat_bus::peek(access.address + offset), 0);
        }
    }
    // Stores to the work RAM leave no trace in the log, and searching all of it is too slow for every case.
    if (static const decltype(cpu68k_ram) blank{}; uses_ram && cpu68k_ram != blank) {
        // 1 against 0 is sure to differ, which adds the line.
        differences.compare("the rest of the work RAM", 1, 0);
        // `flat_bus::clear` does not reach the work RAM, so it is wiped here for the next case.
        cpu68k_ram = blank;
    }
}

} // namespace

std::string check_cpu68k_case(const VectorCase& vector, const std::function<void()>& run, FlagCheck flags) {
    flat_bus::clear();
    for (const auto& [address, word] : vector.before.memory) {
        flat_bus::poke(address, low_word(word));
    }
    regs = registers_of(vector.before);
    // Cleared before the run, so that `compare_memory` learns of this case's exception only.
    reg68k_raised = false;

    run();

    const u32 ignored_flags = flags == FlagCheck::ignored ? sr_condition_codes : 0;
    Differences differences;
    compare_registers(differences, registers_of(vector.after), ignored_flags);
    compare_memory(differences, vector.after, ignored_flags);
    return differences.text();
}
