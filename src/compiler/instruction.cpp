#include "compiler/instruction.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr u32 first_work_reg = 12;
constexpr u32 last_work_reg = 7;

u32 current_work_reg = first_work_reg;
bool instr_error = false;

} // namespace

void begin_instruction() {
    current_work_reg = first_work_reg;
    instr_error = false;
}

ppc::Reg work_register() {
    if (current_work_reg < last_work_reg) {
        reject_instruction("ERROR: out of workregs? (%d)\n", static_cast<int>(current_work_reg));
        current_work_reg = first_work_reg;
    }
    return ppc::Reg{current_work_reg--};
}

void reject_instruction(const char* format, ...) {
    if (instr_error) {
        return; // later complaints only follow from the first
    }
    instr_error = true;
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

bool instruction_rejected() {
    return instr_error;
}

unsigned checked_width(OperandSize size, const char* user, OperandSize smallest) {
    if (size < smallest || size > OperandSize::longword) {
        reject_instruction("%s: Invalid size %d\n", user, static_cast<int>(size));
    }
    switch (size) {
    case OperandSize::byte: return 8;
    case OperandSize::word: return 16;
    default: return 32;
    }
}
