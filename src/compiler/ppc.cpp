/*
 * Encodes PowerPC instructions into a caller's buffer, as big-endian words whatever the host's
 * byte order. The layout functions pack operands into a word and hand it to `emit`, which advances
 * one shared write index. Branches go through a `Label`: a bound one is aimed at once, while an
 * unbound one remembers the branch's index until `bind` fills in the displacement. `assemble_into`
 * must come first, and its buffer must outlive the assembling, because only a span of it is kept.
 */
#include "compiler/ppc.h"

#include "common/endian.h"

namespace ppc {
namespace {

constexpr u32 opcode_conditional_branch = 16;
constexpr u32 opcode_branch = 18;
constexpr u32 opcode_branch_to_register = 19;
constexpr u32 opcode_extended = 31;

constexpr unsigned opcode_shift = 26;
constexpr u32 long_displacement = 0x03FFFFFC;
constexpr u32 short_displacement = 0xFFFC;

std::span<u32> code;
std::size_t ptr = 0;

void emit(u32 word) {
    if (ptr < code.size()) {
        code[ptr] = big_endian(word);
    }
    // The index moves on even when nothing was stored, which is how `overflowed` can tell that the
    // buffer was too small.
    ++ptr;
}

// Nearly every instruction begins with an opcode and three fields of five bits.
constexpr u32 fields(u32 opcode, auto first, auto second, auto third) {
    return opcode << opcode_shift | static_cast<u32>(first) << 21 | static_cast<u32>(second) << 16 |
           static_cast<u32>(third) << 11;
}

void aim_branch(std::size_t branch, std::size_t target) {
    // A branch beyond the end was counted but never stored, so there is no word to patch.
    if (branch >= code.size()) {
        return;
    }
    const u32 word = big_endian(code[branch]);
    const u32 field = word >> opcode_shift == opcode_branch ? long_displacement : short_displacement;
    // Indices count words, and the unsigned difference wraps for a backward branch: from 10 to 7
    // gives -12 bytes, 0xFFFFFFF4, of which a conditional branch keeps 0xFFF4.
    const auto displacement = static_cast<u32>((target - branch) * sizeof word);
    code[branch] = big_endian(word | (displacement & field));
}

void emit_branch(u32 word, Label& target) {
    const std::size_t branch = ptr;
    emit(word);
    if (target.position) {
        aim_branch(branch, *target.position);
    } else {
        target.waiting_branches.push_back(branch);
    }
}

} // namespace

void assemble_into(std::span<u32> buffer) {
    code = buffer;
    ptr = 0;
}

bool overflowed() {
    return ptr > code.size();
}

std::size_t position() {
    return ptr;
}

void rewind(std::size_t index) {
    ptr = index;
}

void align(std::size_t words) {
    while (ptr % words != 0) {
        emit(0);
    }
}

void bind(Label& label) {
    label.position = ptr;
    for (const std::size_t branch : label.waiting_branches) {
        aim_branch(branch, ptr);
    }
    label.waiting_branches.clear();
}

void layout::d(u32 opcode, Reg first, Reg second, s16 immediate) {
    // Without the cast to u16, a negative immediate would be sign-extended over the register
    // fields and the opcode.
    d_unsigned(opcode, first, second, static_cast<u16>(immediate));
}

void layout::d_unsigned(u32 opcode, Reg first, Reg second, u16 immediate) {
    emit(fields(opcode, first, second, 0) | immediate);
}

void layout::x(u32 extended_opcode, Reg first, Reg second, Reg third, bool record) {
    emit(fields(opcode_extended, first, second, third) | extended_opcode << 1 | u32{record});
}

void layout::xfx(u32 extended_opcode, Reg first, u32 special_register) {
    // The register number is stored with its halves swapped, the low five bits first:
    // `link_register`, 8, puts 8 in the second field and 0 in the third.
    x(extended_opcode, first, Reg{bits(special_register, 0, 5)}, Reg{bits(special_register, 5, 5)});
}

void layout::m(u32 opcode, Reg first, Reg second, u32 rotation, u32 mask_begin, u32 mask_end, bool record) {
    emit(fields(opcode, first, second, rotation) | mask_begin << 6 | mask_end << 1 | u32{record});
}

void layout::i(Label& target) {
    emit_branch(opcode_branch << opcode_shift, target);
}

void layout::b(u32 options, u32 condition_bit, Label& target) {
    emit_branch(fields(opcode_conditional_branch, options, condition_bit, 0), target);
}

void layout::xl(u32 extended_opcode, u32 options, bool link) {
    emit(fields(opcode_branch_to_register, options, 0, 0) | extended_opcode << 1 | u32{link});
}

} // namespace ppc
