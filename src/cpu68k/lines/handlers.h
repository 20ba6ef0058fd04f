// The handlers: for each form, the instruction of its mnemonic with everything about the form compiled in.
#pragma once

#include "cpu68k/opcodes.h"
#include "cpu68k/ops/arithmetic.h"
#include "cpu68k/ops/bits.h"
#include "cpu68k/ops/flow.h"
#include "cpu68k/ops/moves.h"
#include "cpu68k/ops/system.h"

#include <algorithm>
#include <utility>

template <int N>
[[gnu::flatten]] void cpu_op_a(const cpu68k_ipcrec* ipc) {
    // The PC moves on before the operation runs, so a PC that the operation writes is the one that
    // stays.
    reg68k_pc += ops::instruction_bytes<N>;
    ops::execute<N, false>(ops::Op<iibs[N].mnemonic>{}, ipc);
}

template <int N>
[[gnu::flatten]] void cpu_op_b(const cpu68k_ipcrec* ipc) {
    reg68k_pc += ops::instruction_bytes<N>;
    ops::execute<N, true>(ops::Op<iibs[N].mnemonic>{}, ipc);
}

template <int N>
constexpr HandlerPair handlers_of() {
    // With no flags to write, both handlers would do the same, so one serves in both slots and
    // neither is left null.
    if constexpr (iibs[N].set == 0) {
        return {cpu_op_a<N>, cpu_op_a<N>};
    } else {
        return {cpu_op_a<N>, cpu_op_b<N>};
    }
}

template <int First, int... Offsets>
constexpr std::array<HandlerPair, sizeof...(Offsets)>
handlers_from(std::integer_sequence<int, Offsets...> /*offsets*/) {
    return {handlers_of<First + Offsets>()...};
}

struct FormRange {
    int first = 0;
    int count = 0;
};

// A line's forms lie together in the table.
constexpr FormRange forms_of_line(unsigned line) {
    FormRange range;
    for (const cpu68k_iibrec& form : iibs) {
        // `count++` yields the old count, so only the first match sets `first`; the range holds
        // only while the line's forms are adjacent.
        if (bits(form.match_bits, 12, 4) == line && range.count++ == 0) {
            range.first = form.form;
        }
    }
    return range;
}

template <unsigned Line>
void cpu68k_line_handlers(std::span<HandlerPair> funcindex) {
    constexpr FormRange forms = forms_of_line(Line);
    // With `first` 100 and `count` 3 this holds the pairs of forms 100, 101 and 102, built at
    // compile time.
    static constexpr auto handlers = handlers_from<forms.first>(std::make_integer_sequence<int, forms.count>{});
    std::copy(handlers.begin(), handlers.end(), funcindex.begin() + forms.first);
}
