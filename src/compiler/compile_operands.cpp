#include "compiler/compile_operands.h"

#include "common/bus68k.h"

using namespace ppc;

namespace {

// The host is big-endian, so a register's byte and word lie at its end.
s16 part_offset(const Operand& operand, unsigned width) {
    const unsigned index = operand.kind == ot_areg ? reg_a0 + operand.number : operand.number;
    return static_cast<s16>(register_offset(index + 1) - width / 8);
}

// What (An)+ and -(An) step by. The stack pointer stays even.
s16 step(const Operand& operand) {
    if (operand.size == OperandSize::longword) {
        return 4;
    }
    return operand.size == OperandSize::word || reg_a0 + operand.number == reg_a7 ? 2 : 1;
}

void load_offset_plus_index(IndexField field, Reg target) {
    const s16 index = register_offset(field.index_register());
    li32(r0, static_cast<u32>(field.offset()));
    if (field.long_index()) {
        lwz(target, index, reg_file);
    } else {
        lha(target, static_cast<s16>(index + 2), reg_file);
    }
    add(target, target, r0);
}

template <typename Table>
u32 table_for(unsigned width, const Table& bytes, const Table& words, const Table& longs) {
    switch (width) {
    case 8: return host_address(bytes.data());
    case 16: return host_address(words.data());
    default: return host_address(longs.data());
    }
}

void call_page_handler(u32 table, Reg address) {
    clrlwi(r3, address, 8);
    li32(r6, table);
    rlwinm(r0, r3, 22, 18, 29); // the page's number, times 4
    lwzx(r0, r6, r0);
    mtlr(r0);
    blrl();
}

void read_memory(unsigned width, Reg address, Reg target) {
    call_page_handler(table_for(width, mem68k_fetch_byte, mem68k_fetch_word, mem68k_fetch_long), address);
    mr(target, r3);
}

void write_memory(unsigned width, Reg address, Reg value) {
    if (width < 32) {
        clrlwi(r4, value, 32 - width); // a result may have a carry above it, which a write handler must not see
    } else if (value != r4) {
        mr(r4, value);
    }
    call_page_handler(table_for(width, mem68k_store_byte, mem68k_store_word, mem68k_store_long), address);
}

void read_register(unsigned width, s16 offset, Reg target) {
    switch (width) {
    case 8: lbz(target, offset, reg_file); break;
    case 16: lhz(target, offset, reg_file); break;
    default: lwz(target, offset, reg_file); break;
    }
}

void write_register(unsigned width, s16 offset, Reg value) {
    switch (width) {
    case 8: stb(value, offset, reg_file); break;
    case 16: sth(value, offset, reg_file); break;
    default: stw(value, offset, reg_file); break;
    }
}

void load_constant(const Operand& operand, Reg target) {
    switch (operand.kind) {
    case ot_immb:
    case ot_implicit:
    case ot_quick3:
    case ot_quick8s: li(target, static_cast<s16>(operand.value)); break;
    case ot_immw:
    case ot_imml: li32(target, operand.value); break;
    default: reject_instruction("EAVAL: Invalid datatype %d\n", operand.kind); break;
    }
}

} // namespace

void compile_ea(const Operand& operand, Reg target) {
    const s16 an = register_offset(reg_a0 + operand.number);
    switch (operand.kind) {
    case ot_aindirect: lwz(target, an, reg_file); break;
    case ot_apostinc:
        lwz(target, an, reg_file);
        addi(r0, target, step(operand));
        stw(r0, an, reg_file);
        break;
    case ot_apredec:
        lwz(target, an, reg_file);
        addi(target, target, static_cast<s16>(-step(operand)));
        stw(target, an, reg_file);
        break;
    case ot_adisp:
        lwz(target, an, reg_file);
        addi(target, target, static_cast<s16>(operand.value));
        break;
    case ot_aindex:
        load_offset_plus_index({operand.value}, target);
        lwz(r0, an, reg_file);
        add(target, target, r0);
        break;
    case ot_absw: li(target, static_cast<s16>(operand.value)); break;
    case ot_absl:
    case ot_pcdisp: li32(target, operand.value); break;
    case ot_pcindex: load_offset_plus_index({operand.value}, target); break;
    default:
        if (operand.kind > ot_quick8s) {
            reject_instruction("EA: Invalid datatype %d\n", operand.kind);
        }
        break;
    }
}

void compile_eaval(const Operand& operand, Reg address, Reg target) {
    const unsigned width = checked_width(operand.size, "EAVAL");
    if (is_register(operand.kind)) {
        read_register(width, part_offset(operand, width), target);
    } else if (is_memory(operand.kind)) {
        read_memory(width, address, target);
    } else {
        load_constant(operand, target);
    }
}

void compile_eastore(const Operand& operand, Reg address, Reg value) {
    const unsigned width = checked_width(operand.size, "EASTORE");
    if (is_register(operand.kind)) {
        write_register(width, part_offset(operand, width), value);
    } else if (is_memory(operand.kind)) {
        write_memory(width, address, value);
    } else {
        reject_instruction("EASTORE: Invalid datatype %d\n", operand.kind);
    }
}

void load_operand(const Operand& operand, Reg target) {
    compile_ea(operand, target);
    compile_eaval(operand, target, target);
}

void store_operand(const Operand& operand, Reg value) {
    const Reg address = work_register();
    compile_ea(operand, address);
    compile_eastore(operand, address, value);
}

Reg load_for_update(const Operand& operand) {
    const Reg value = work_register();
    compile_ea(operand, reg_address);
    compile_eaval(operand, reg_address, value);
    return value;
}

void store_update(const Operand& operand) {
    compile_eastore(operand, reg_address, reg_result);
}

Reg load_both_operands(const Instruction& op) {
    load_operand(op.src, reg_source);
    return load_for_update(op.dst);
}

void extend_sign(Reg value, unsigned width) {
    if (width == 8) {
        extsb(value, value);
    } else if (width == 16) {
        extsh(value, value);
    }
}
