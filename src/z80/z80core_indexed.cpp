// The Z80's instructions behind the prefixes DD and FD, in which `Index`, IX or IY, takes the place of HL.
// Each returns its T-states.
#include "z80/z80alu.h"

namespace z80 {

namespace {

// DD CB d op. Only BIT ignores the column; the others do nothing unless it names memory.
template <Opcode Op>
int execute_indexed_cb(MemoryByte target) {
    if constexpr (is_bit_test(Op) || Op.column() == code_memory) {
        bit_operation<Op>(target);
        return is_bit_test(Op) ? 20 : 23;
    } else {
        return 0;
    }
}

constexpr auto indexed_cb_page = make_page([]<Opcode Op> { return &execute_indexed_cb<Op>; });

// The last byte is fetched as an operand, so it does not step R.
template <u16& Index>
int handle_indexed_cb() {
    const MemoryByte target = operand<code_memory, Index>();
    return indexed_cb_page[fetch_byte()](target);
}

constexpr auto HandleDDCB = handle_indexed_cb<regIX>;
constexpr auto HandleFDCB = handle_indexed_cb<regIY>;

// Leaves the second byte to be fetched again, as an opcode of its own.
int give_up_prefix(int ticks) {
    --m_rgbOpcode;
    return ticks;
}

template <Opcode Op, u16& Index>
int word_instruction() {
    switch (Op.byte) {
    case 0x09:
    case 0x19:
    case 0x29:
    case 0x39: // ADD IX,ss
        add_word(Index, register_pair<Op.pair(), Index>());
        return 15;
    case 0x21: // LD IX,nn
        Index = fetch_word();
        return 14;
    case 0x22: // LD (nn),IX
        write_word(fetch_word(), Index);
        return 20;
    case 0x23: // INC IX
        ++Index;
        return 10;
    case 0x2A: // LD IX,(nn)
        Index = read_word(fetch_word());
        return 20;
    case 0x2B: // DEC IX
        --Index;
        return 10;
    case 0xE1: // POP IX
        Index = pop();
        return 14;
    case 0xE3: // EX (SP),IX
        exchange_with_stack(Index);
        return 23;
    case 0xE5: // PUSH IX
        push(Index);
        return 15;
    case 0xE9: // JP (IX)
        m_rgbOpcode = Index;
        return 8;
    case 0xF9: // LD SP,IX
        m_rgbStack = Index;
        return 10;
    default: return give_up_prefix(0);
    }
}

constexpr bool has_index_form(unsigned code) {
    return code == code_h || code == code_l || code == code_memory;
}

constexpr int byte_ticks(unsigned code, int in_memory) {
    return code == code_memory ? in_memory : 9;
}

// The prefix applies to one operand only: to memory if there is any, else to the destination before the source.
template <Opcode Op, u16& Index>
int load() {
    if constexpr (has_index_form(Op.row()) && Op.column() != code_memory) {
        operand<Op.row(), Index>().write(operand<Op.column()>().read());
        return byte_ticks(Op.row(), 19);
    } else {
        operand<Op.row()>().write(operand<Op.column(), Index>().read());
        return byte_ticks(Op.column(), 19);
    }
}

template <Opcode Op, u16& Index>
int execute_indexed() {
    constexpr bool first_quarter_form = Op.quarter() == 0 && has_index_form(Op.row());
    if constexpr (first_quarter_form && Op.column() == 4) { // INC r
        increment(operand<Op.row(), Index>());
        return byte_ticks(Op.row(), 23);
    } else if constexpr (first_quarter_form && Op.column() == 5) { // DEC r
        decrement(operand<Op.row(), Index>());
        return byte_ticks(Op.row(), 23);
    } else if constexpr (first_quarter_form && Op.column() == 6) { // LD r,n, with the displacement before n
        const auto target = operand<Op.row(), Index>();
        target.write(fetch_byte());
        return byte_ticks(Op.row(), 19);
    } else if constexpr (Op.byte == opcode_halt) {
        return give_up_prefix(19);
    } else if constexpr (Op.quarter() == 1 && (has_index_form(Op.row()) || has_index_form(Op.column()))) {
        return load<Op, Index>();
    } else if constexpr (Op.quarter() == 2 && has_index_form(Op.column())) { // ADD A,r to CP r
        accumulate<Alu{Op.row()}>(operand<Op.column(), Index>().read());
        return byte_ticks(Op.column(), 19);
    } else if constexpr (Op.byte == prefix_cb) {
        return &Index == &regIX ? HandleDDCB() : HandleFDCB();
    } else {
        return word_instruction<Op, Index>();
    }
}

template <u16& Index>
int handle_indexed() {
    static constexpr auto page = make_page([]<Opcode Op> { return &execute_indexed<Op, Index>; });
    return page[fetch_opcode()]();
}

} // namespace

int HandleDD() {
    return handle_indexed<regIX>();
}

int HandleFD() {
    return handle_indexed<regIY>();
}

} // namespace z80
