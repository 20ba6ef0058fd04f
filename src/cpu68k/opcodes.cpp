/*
 * Builds the tables that lead from an opcode to its form and its handler pair. `cpu68k_init` has
 * the 16 opcode lines put their handlers in `cpu68k_funcindex` by form number, then expands the
 * forms into the opcodes that their operand fields allow. The handlers must be collected first,
 * since claiming copies them from there.
 */
#include "cpu68k/opcodes.h"

#include "cpu68k/tab68k.h"

#include <algorithm>
#include <utility>

std::array<const cpu68k_iibrec*, cpu68k_opcodes> cpu68k_iibtable;
std::array<HandlerPair, cpu68k_opcodes> cpu68k_functable;
int cpu68k_totalinstr;

namespace {

constexpr unsigned opcode_lines = 16;

std::array<HandlerPair, iibs_num> cpu68k_funcindex;

template <unsigned... Lines>
void collect_handlers(std::integer_sequence<unsigned, Lines...> /*lines*/) {
    (cpu68k_line_handlers<Lines>(cpu68k_funcindex), ...);
}

bool covers_each_bit_once(const cpu68k_iibrec& form) {
    // Two fields that share a bit cancel in the XOR and leave a 0, as does a bit that nothing
    // covers.
    return form.src_kind <= ot_none && form.dst_kind <= ot_none &&
           (form.match_mask ^ field_mask(form.src_kind, form.src_pos) ^ field_mask(form.dst_kind, form.dst_pos)) ==
               0xFFFF;
}

bool claim(const cpu68k_iibrec& form, const HandlerPair& handlers) {
    // A 3-bit source with `no_zero` runs from 1 to 7; an operand without a field has width 0 and
    // takes one pass.
    for (unsigned s = form.no_zero ? 1 : 0; s < 1U << field_width(form.src_kind); ++s) {
        for (unsigned d = 0; d < 1U << field_width(form.dst_kind); ++d) {
            const u16 opcode = low_word(form.match_bits | s << form.src_pos | d << form.dst_pos);
            if (cpu68k_iibtable[opcode] != nullptr) {
                return false;
            }
            // The table points into `forms`, which must therefore outlive it.
            cpu68k_iibtable[opcode] = &form;
            cpu68k_functable[opcode] = handlers;
            ++cpu68k_totalinstr;
        }
    }
    return true;
}

} // namespace

bool cpu68k_claim_opcodes(std::span<const cpu68k_iibrec> forms, std::span<const HandlerPair> funcindex) {
    cpu68k_iibtable.fill(nullptr);
    cpu68k_functable.fill({});
    cpu68k_totalinstr = 0;
    return std::all_of(forms.begin(), forms.end(), [&](const cpu68k_iibrec& form) {
        return covers_each_bit_once(form) && claim(form, funcindex[form.form]);
    });
}

int cpu68k_init() {
    regs = {};
    cpu68k_frozen = false;
    collect_handlers(std::make_integer_sequence<unsigned, opcode_lines>{});
    return cpu68k_claim_opcodes(iibs, cpu68k_funcindex) ? 0 : 1;
}
