// The Z80's instructions without a prefix. Each returns its T-states.
#include "z80/z80alu.h"

namespace z80 {

namespace {

// 00-3F

int jump_relative_if(bool taken) {
    const s8 displacement = fetch_displacement();
    if (!taken) {
        return 7;
    }
    m_rgbOpcode += displacement;
    return 12;
}

// A jump onto itself waits for an interrupt, so there is no point in running on.
int jump_relative() {
    constexpr s8 onto_itself = -2;
    if (static_cast<s8>(code_at(m_rgbOpcode)) == onto_itself) {
        end_run();
    }
    return jump_relative_if(true);
}

template <Opcode Op>
int relative_jumps() {
    switch (Op.byte) {
    case 0x00: // NOP
        return 4;
    case 0x08: // EX AF,AF'
        std::swap(regAF, m_regAF2);
        return 4;
    case 0x10: // DJNZ e
        B::write(B::read() - 1);
        return jump_relative_if(B::read() != 0) + 1;
    case 0x18: // JR e
        return jump_relative();
    default: // JR cc,e
        return jump_relative_if(condition<Op.row() % 4>());
    }
}

template <Opcode Op>
int load_or_add_word() {
    if constexpr (Op.odd_row()) { // ADD HL,ss
        add_word(regHL, register_pair<Op.pair()>());
        return 11;
    } else { // LD ss,nn
        register_pair<Op.pair()>() = fetch_word();
        return 10;
    }
}

template <Opcode Op>
int indirect_load() {
    switch (Op.byte) {
    case 0x02: // LD (BC),A
    case 0x12: // LD (DE),A
        write_byte(register_pair<Op.pair()>(), A::read());
        return 7;
    case 0x0A: // LD A,(BC)
    case 0x1A: // LD A,(DE)
        A::write(read_byte(register_pair<Op.pair()>()));
        return 7;
    case 0x22: // LD (nn),HL
        write_word(fetch_word(), regHL);
        return 16;
    case 0x2A: // LD HL,(nn)
        regHL = read_word(fetch_word());
        return 16;
    case 0x32: // LD (nn),A
        write_byte(fetch_word(), A::read());
        return 13;
    default: // LD A,(nn)
        A::write(read_byte(fetch_word()));
        return 13;
    }
}

template <Opcode Op>
void adjust_accumulator() {
    constexpr u8 carry_group = flag_h | flag_n | flag_c;
    switch (Op.byte) {
    case 0x27: // DAA
        regAF = DAATable[daa_index(A::read(), F::read())];
        break;
    case 0x2F: // CPL
        regAF = make_word(~A::read(), F::read() | flag_h | flag_n);
        break;
    case 0x37: // SCF
        update_flags(carry_group, flag_c);
        break;
    case 0x3F: // CCF
        update_flags(carry_group, carry() ? flag_h : flag_c);
        break;
    default: // RLCA, RRCA, RLA, RRA
        const Shifted result = shift<Shift{Op.row()}>(A::read());
        update_flags(carry_group, flag_if(result.carry, flag_c));
        A::write(result.value);
    }
}

template <Opcode Op>
int first_quarter() {
    constexpr bool in_memory = Op.row() == code_memory;
    if constexpr (Op.column() == 0) {
        return relative_jumps<Op>();
    } else if constexpr (Op.column() == 1) {
        return load_or_add_word<Op>();
    } else if constexpr (Op.column() == 2) {
        return indirect_load<Op>();
    } else if constexpr (Op.column() == 3) { // INC ss, DEC ss
        register_pair<Op.pair()>() += Op.odd_row() ? -1 : 1;
        return 6;
    } else if constexpr (Op.column() == 4) { // INC r
        increment(operand<Op.row()>());
        return in_memory ? 11 : 4;
    } else if constexpr (Op.column() == 5) { // DEC r
        decrement(operand<Op.row()>());
        return in_memory ? 11 : 4;
    } else if constexpr (Op.column() == 6) { // LD r,n
        operand<Op.row()>().write(fetch_byte());
        return in_memory ? 10 : 7;
    } else {
        adjust_accumulator<Op>();
        return 4;
    }
}

// C0-FF

int return_if(bool taken) {
    if (!taken) {
        return 5;
    }
    m_rgbOpcode = pop();
    return 11;
}

int jump_if(bool taken) {
    const u16 target = fetch_word();
    if (taken) {
        m_rgbOpcode = target;
    }
    return 10;
}

int call_if(bool taken) {
    const u16 target = fetch_word();
    if (!taken) {
        return 10;
    }
    call(target);
    return 17;
}

// A jump back onto an LD SP,nn just before it is the other loop in which drivers wait for an interrupt.
int jump() {
    constexpr u8 opcode_load_sp = 0x31;
    constexpr int load_sp_length = 3;
    const u16 previous_instruction = m_rgbOpcode - 1 - load_sp_length;
    const int ticks = jump_if(true);
    if (m_rgbOpcode == previous_instruction && code_at(m_rgbOpcode) == opcode_load_sp) {
        end_run();
    }
    return ticks;
}

// The opcodes of the last quarter that belong to no family.
template <Opcode Op>
int singular() {
    switch (Op.byte) {
    case 0xC3: // JP nn
        return jump();
    case 0xC9: // RET
        m_rgbOpcode = pop();
        return 10;
    case 0xCD: // CALL nn
        return call_if(true);
    case 0xD3: // OUT (n),A
        write_port(fetch_byte(), A::read());
        return 11;
    case 0xD9: // EXX
        std::swap(regBC, m_regBC2);
        std::swap(regDE, m_regDE2);
        std::swap(regHL, m_regHL2);
        return 4;
    case 0xDB: // IN A,(n)
        A::write(read_port(fetch_byte()));
        return 11;
    case 0xE3: // EX (SP),HL
        exchange_with_stack(regHL);
        return 19;
    case 0xE9: // JP (HL)
        m_rgbOpcode = regHL;
        return 4;
    case 0xEB: // EX DE,HL
        std::swap(regDE, regHL);
        return 4;
    case 0xF3: // DI
    case 0xFB: // EI
        m_iff1 = m_iff2 = Op.odd_row();
        return 4;
    case 0xF9: // LD SP,HL
        m_rgbStack = regHL;
        return 6;
    case prefix_cb: return HandleCB();
    case 0xDD: return HandleDD();
    case 0xED: return HandleED(cCycles);
    default: return HandleFD();
    }
}

template <Opcode Op>
int last_quarter() {
    if constexpr (Op.column() == 0) { // RET cc
        return return_if(condition<Op.row()>());
    } else if constexpr (Op.column() == 1 && !Op.odd_row()) { // POP qq
        stacked_pair<Op.pair()>() = pop();
        return 10;
    } else if constexpr (Op.column() == 2) { // JP cc,nn
        return jump_if(condition<Op.row()>());
    } else if constexpr (Op.column() == 4) { // CALL cc,nn
        return call_if(condition<Op.row()>());
    } else if constexpr (Op.column() == 5 && !Op.odd_row()) { // PUSH qq
        push(stacked_pair<Op.pair()>());
        return 11;
    } else if constexpr (Op.column() == 6) { // ADD A,n to CP n
        accumulate<Alu{Op.row()}>(fetch_byte());
        return 7;
    } else if constexpr (Op.column() == 7) { // RST p
        call(Op.row() * 8);
        return 11;
    } else {
        return singular<Op>();
    }
}

// The PC stays on the HALT, which every run executes again until an interrupt steps past it.
int halt() {
    m_fHalt = true;
    --m_rgbOpcode;
    end_run();
    return 4;
}

template <Opcode Op>
int execute() {
    if constexpr (Op.quarter() == 0) {
        return first_quarter<Op>();
    } else if constexpr (Op.byte == opcode_halt) {
        return halt();
    } else if constexpr (Op.quarter() == 1) { // LD r,r'
        operand<Op.row()>().write(operand<Op.column()>().read());
        return Op.row() == code_memory || Op.column() == code_memory ? 7 : 4;
    } else if constexpr (Op.quarter() == 2) { // ADD A,r to CP r
        accumulate<Alu{Op.row()}>(operand<Op.column()>().read());
        return Op.column() == code_memory ? 7 : 4;
    } else {
        return last_quarter<Op>();
    }
}

} // namespace

constexpr std::array<int (*)(), 256> unprefixed_page = make_page([]<Opcode Op> { return &execute<Op>; });

} // namespace z80
