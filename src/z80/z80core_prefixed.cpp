// The Z80's instructions behind the prefixes CB and ED. Each returns its T-states.
#include "z80/z80alu.h"

namespace z80 {

namespace {

template <Opcode Op>
int execute_cb() {
    bit_operation<Op>(operand<Op.column()>());
    if constexpr (Op.column() != code_memory) {
        return 8;
    } else {
        return is_bit_test(Op) ? 12 : 15;
    }
}

// ED 40-7F

// In the row of (HL), IN only sets the flags and OUT writes 0.
template <Opcode Op>
void input() {
    const u8 value = read_port(C::read());
    set_flags_but_carry(ZSPTable[value]);
    if constexpr (Op.row() != code_memory) {
        operand<Op.row()>().write(value);
    }
}

template <Opcode Op>
void output() {
    write_port(C::read(), Op.row() != code_memory ? operand<Op.row()>().read() : 0);
}

template <Opcode Op>
void word_arithmetic_with_carry() {
    const u16 value = register_pair<Op.pair()>();
    const bool carry_in = carry();
    if constexpr (Op.odd_row()) { // ADC HL,ss
        F::write(addition_flags(regHL, value, carry_in));
        regHL += value + carry_in;
    } else { // SBC HL,ss
        F::write(subtraction_flags(regHL, value, carry_in));
        regHL -= value + carry_in;
    }
}

template <Opcode Op>
void transfer_word() {
    if constexpr (Op.odd_row()) { // LD ss,(nn)
        register_pair<Op.pair()>() = read_word(fetch_word());
    } else { // LD (nn),ss
        write_word(fetch_word(), register_pair<Op.pair()>());
    }
}

void load_from_special_register(u8 value) {
    A::write(value);
    set_flags_but_carry(ZSTable[value] | flag_if(m_iff2, flag_pv));
}

// A's low digit and the two digits at (HL) form a ring, which turns by one digit.
void rotate_digits(bool leftward) {
    const u8 stored = read_byte(regHL);
    const u32 digit = bits(A::read(), 0, 4);
    write_byte(regHL, leftward ? stored << 4 | digit : digit << 4 | stored >> 4);
    A::write(A::read() - digit + bits(stored, leftward ? 4 : 0, 4));
    set_flags_but_carry(ZSPTable[A::read()]);
}

template <Opcode Op>
int singular() {
    switch (Op.byte) {
    case 0x47: // LD I,A
        m_regI = A::read();
        return 9;
    case 0x4F: // LD R,A
        m_regR = A::read();
        return 9;
    case 0x57: // LD A,I
        load_from_special_register(m_regI);
        return 9;
    case 0x5F: // LD A,R
        load_from_special_register(bits(m_regR, 0, 7));
        return 9;
    case 0x67: // RRD
    case 0x6F: // RLD
        rotate_digits(Op.odd_row());
        return 18;
    default: return 0;
    }
}

template <Opcode Op>
int second_quarter() {
    if constexpr (Op.column() == 0) { // IN r,(C)
        input<Op>();
        return 12;
    } else if constexpr (Op.column() == 1) { // OUT (C),r
        output<Op>();
        return 12;
    } else if constexpr (Op.column() == 2) {
        word_arithmetic_with_carry<Op>();
        return 15;
    } else if constexpr (Op.column() == 3) {
        transfer_word<Op>();
        return 20;
    } else if constexpr (Op.column() == 4) { // NEG
        regAF = make_word(-A::read(), rgfSub[0][A::read()]);
        return 8;
    } else if constexpr (Op.column() == 5) { // RETN, RETI
        if constexpr (!Op.odd_row()) {
            m_iff1 = m_iff2;
        }
        m_rgbOpcode = pop();
        return 14;
    } else if constexpr (Op.column() == 6) { // IM n
        constexpr std::array modes{0, 0, 1, 2};
        m_nIM = modes[Op.row() % modes.size()];
        return 8;
    } else {
        return singular<Op>();
    }
}

// ED A0-BB. Each step handles one byte, moves on by `stride` and tells whether there is more to do.

bool copy_step(int stride) {
    write_byte(regDE, read_byte(regHL));
    regHL += stride;
    regDE += stride;
    --regBC;
    update_flags(flag_h | flag_pv | flag_n, flag_if(regBC != 0, flag_pv));
    return regBC != 0;
}

bool compare_step(int stride) {
    const u8 value = read_byte(regHL);
    regHL += stride;
    --regBC;
    set_flags_but_carry((rgfSub[A::read()][value] & ~(flag_pv | flag_c)) | flag_if(regBC != 0, flag_pv));
    return regBC != 0 && value != A::read();
}

bool finish_port_step(int stride) {
    regHL += stride;
    B::write(B::read() - 1);
    F::write(flag_n | flag_if(B::read() == 0, flag_z));
    return B::read() != 0;
}

bool input_step(int stride) {
    write_byte(regHL, read_port(C::read()));
    return finish_port_step(stride);
}

bool output_step(int stride) {
    write_port(C::read(), read_byte(regHL));
    return finish_port_step(stride);
}

constexpr bool is_block_instruction(Opcode op) {
    return op.quarter() == 2 && op.row() >= 4 && op.column() < 4;
}

// A repeating instruction that outlasts the budget backs up onto its prefix, to go on in the next run.
// LDIR and LDDR alone always run to their end.
template <Opcode Op>
int block_instruction(int left) {
    constexpr auto step = std::array{copy_step, compare_step, input_step, output_step}[Op.column()];
    constexpr bool repeats = Op.row() >= 6;
    constexpr bool can_pause = Op.column() != 0;
    constexpr int opcode_bytes = 2;
    int ticks = 0;
    while (step(Op.odd_row() ? -1 : 1) && repeats) {
        ticks += 21;
        if (can_pause && ticks >= left) {
            m_rgbOpcode -= opcode_bytes;
            return ticks;
        }
        m_regR += opcode_bytes;
    }
    return ticks + 16;
}

template <Opcode Op>
int execute_ed(int left) {
    if constexpr (Op.quarter() == 1) {
        return second_quarter<Op>();
    } else if constexpr (is_block_instruction(Op)) {
        return block_instruction<Op>(left);
    } else {
        return 0;
    }
}

constexpr auto cb_page = make_page([]<Opcode Op> { return &execute_cb<Op>; });
constexpr auto ed_page = make_page([]<Opcode Op> { return &execute_ed<Op>; });

} // namespace

int HandleCB() {
    return cb_page[fetch_opcode()]();
}

int HandleED(int left) {
    return ed_page[fetch_opcode()](left);
}

} // namespace z80
