/*
 * Precomputes the F values of 8-bit operations, so that an instruction can look its flags up by
 * operand instead of working them out. InitTables() fills the writable tables at run time from the
 * flag functions in the header, and they hold zeros until it has run. DAATable is a constant
 * worked out at compile time and does not depend on that call.
 */
#include "z80/z80flags.h"

#include <bit>

namespace z80 {

namespace {

constexpr u8 sign_zero(u8 value) {
    return (value & flag_s) | flag_if(value == 0, flag_z);
}

constexpr u8 sign_zero_parity(u8 value) {
    return sign_zero(value) | flag_if(std::popcount(value) % 2 == 0, flag_pv);
}

// The new AF from A and the old flags. 0x15 + 0x27 leaves 0x3C: units of 12 call for a correction
// of 0x06, so A becomes 0x42 with H and P/V set, and the pair is 0x4214.
constexpr u16 decimal_adjust(u8 a, u8 flags) {
    const bool half_carry = (flags & flag_h) != 0;
    const bool subtracted = (flags & flag_n) != 0;
    const bool carry = (flags & flag_c) != 0 || a > 0x99;
    const unsigned units = bits(a, 0, 4);
    const unsigned correction = (half_carry || units > 9 ? 0x06 : 0) | (carry ? 0x60 : 0);
    const auto result = static_cast<u8>(subtracted ? a - correction : a + correction);
    return make_word(result, sign_zero_parity(result) | (result & flags_undocumented) |
                                 flag_if(subtracted ? half_carry && units < 6 : units > 9, flag_h) |
                                 flag_if(subtracted, flag_n) | flag_if(carry, flag_c));
}

void fill_unary_tables(u8 value) {
    ZSTable[value] = sign_zero(value);
    ZSPTable[value] = sign_zero_parity(value);
    // Indexed by the result, so the operand is one less: entry 0x80 describes 0x7F + 1, an
    // overflow. C stays out of both tables because INC and DEC leave it alone.
    rgfInc[value] = addition_flags<u8>(value - 1, 1, false) & ~flag_c;
    rgfDec[value] = subtraction_flags<u8>(value, 1, false) & ~flag_c;
    for (unsigned position = 0; position < 8; ++position) {
        rgfBit[value][position] = sign_zero(value & 1 << position) | flag_h;
    }
}

void fill_binary_tables(u8 a, u8 b) {
    rgfAdd[a][b] = addition_flags(a, b, false);
    rgfSub[a][b] = subtraction_flags(a, b, false);
    rgfAddc[a][b] = {rgfAdd[a][b], addition_flags(a, b, true)};
    rgfSubc[a][b] = {rgfSub[a][b], subtraction_flags(a, b, true)};
}

} // namespace

ByteIndexed<u8> ZSTable;
ByteIndexed<u8> ZSPTable;
ByteIndexed<u8> rgfInc;
ByteIndexed<u8> rgfDec;
ByteIndexed<std::array<u8, 8>> rgfBit;
ByteIndexed<ByteIndexed<u8>> rgfAdd;
ByteIndexed<ByteIndexed<u8>> rgfSub;
ByteIndexed<ByteIndexed<std::array<u8, 2>>> rgfAddc;
ByteIndexed<ByteIndexed<std::array<u8, 2>>> rgfSubc;

constexpr std::array<u16, 2048> DAATable = [] {
    std::array<u16, 2048> table{};
    for (unsigned a = 0; a < 256; ++a) {
        // Only C, H and N affect the result, so 256 values of A times 8 combinations fill all 2048
        // entries.
        for (unsigned choice = 0; choice < 8; ++choice) {
            const u8 flags =
                flag_if(bit(choice, 0), flag_c) | flag_if(bit(choice, 1), flag_h) | flag_if(bit(choice, 2), flag_n);
            table[daa_index(a, flags)] = decimal_adjust(a, flags);
        }
    }
    return table;
}();

void InitTables() {
    static bool filled = false;
    if (filled) {
        return;
    }
    filled = true;
    for (unsigned a = 0; a < 256; ++a) {
        fill_unary_tables(a);
        for (unsigned b = 0; b < 256; ++b) {
            fill_binary_tables(a, b);
        }
    }
}

} // namespace z80
