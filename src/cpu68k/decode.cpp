// Predecoding: an instruction's extension words, turned into what its handler needs.
#include "common/bus68k.h"
#include "common/endian.h"
#include "cpu68k/cpu68k.h"
#include "cpu68k/memory.h"
#include "cpu68k/sign.h"

#include <cstring>

namespace {

constexpr std::size_t longest_instruction = 10; // in bytes
using InstructionBytes = std::array<u8, longest_instruction>;

// The ROM is padded for the longest instruction. The work RAM is not: words beyond it are zeros.
InstructionBytes instruction_bytes_at(u32 pc) {
    InstructionBytes code{};
    const std::size_t left_in_ram = cpu68k_ram.size() - pc % cpu68k_ram_size;
    if (cpu68k_in_ram(pc) && left_in_ram < code.size()) [[unlikely]] {
        std::memcpy(code.data(), mem68k_code(pc), left_in_ram);
    } else {
        std::memcpy(code.data(), mem68k_code(pc), code.size());
    }
    return code;
}

// Hands out an instruction's extension words in order.
class Extension {
public:
    Extension(u32 pc, const u8* code) : address_(pc + 2), code_(code + 2) {}

    // Of the next word.
    u32 address() const { return address_; }

    template <typename T>
    T take() {
        const T value = load_be<T>(code_);
        code_ += sizeof value;
        address_ += sizeof value;
        return value;
    }

private:
    u32 address_;
    const u8* code_;
};

u32 index_field(u32 base, u16 word) {
    return u32{high_byte(word)} << 24 | ((base + sign_extend(low_byte(word))) & mem68k_address_mask);
}

u32 operand_field(cpu68k_optype kind, unsigned position, u16 opcode, Extension& extension) {
    const u32 here = extension.address();
    switch (kind) {
    case ot_adisp:
    case ot_absw: return sign_extend(extension.take<u16>());
    case ot_pcdisp: return here + sign_extend(extension.take<u16>());
    case ot_aindex: return index_field(0, extension.take<u16>());
    case ot_pcindex: return index_field(here, extension.take<u16>());
    case ot_immb: return low_byte(extension.take<u16>());
    case ot_immw: return extension.take<u16>();
    case ot_absl:
    case ot_imml: return extension.take<u32>();
    case ot_quick3:
    case ot_quick4:
    case ot_quick8: return bits(opcode, position, field_width(kind));
    case ot_quick8s: return sign_extend(low_byte(opcode >> position));
    default: return 0;
    }
}

bool is_branch(Mnemonic mnemonic) {
    using enum Mnemonic;
    return mnemonic == Bcc || mnemonic == BSR || mnemonic == DBcc || mnemonic == DBRA;
}

} // namespace

void cpu68k_ipc(u32 pc, const u8* code, const cpu68k_iibrec* form, cpu68k_ipcrec* ipc) {
    ipc->opcode = load_be<u16>(code);
    if (form == nullptr) {
        ipc->length = 1;
        return;
    }
    ipc->length = form->length;
    ipc->uses = form->uses;
    ipc->set = form->set;

    Extension extension(pc, code);
    ipc->src = operand_field(form->src_kind, form->src_pos, ipc->opcode, extension);
    ipc->dst = operand_field(form->dst_kind, form->dst_pos, ipc->opcode, extension);
    if (is_branch(form->mnemonic)) {
        const bool is_short = form->src_kind == ot_quick8;
        ipc->src = pc + 2 + (is_short ? sign_extend(low_byte(ipc->src)) : sign_extend(low_word(ipc->src)));
    }
}

// Code in the work RAM comes through here for every instruction that it runs.
[[gnu::flatten]] void cpu68k_decode(u32 pc, u16 opcode, cpu68k_ipcrec* ipc) {
    InstructionBytes code = instruction_bytes_at(pc);

    // Outside the ROM and the RAM the code pointer leads to other bytes than the bus gave, and the handler
    // must be that of the opcode which was read.
    store_be<u16>(code.data(), opcode);
    cpu68k_ipc(pc, code.data(), cpu68k_iibtable[opcode], ipc);
}
