// An assembler for the 32-bit PowerPC instructions that the block compiler needs: one function for each,
// with its operands in the assembler's order. `lwz(r3, 8, r15)` is "lwz r3,8(r15)", a name that ends in
// `_rc` is the form with a dot, which compares its result with zero, and mask bounds count from the top bit.
#pragma once

#include "common/types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ppc {

enum class Reg : u32 {};
enum class FloatReg : u32 {};

// As the base of an address and as the first source of addi, r0 reads as zero.
constexpr Reg r0{0};
constexpr Reg r1{1};
constexpr Reg r3{3};
constexpr Reg r4{4};
constexpr Reg r5{5};
constexpr Reg r6{6};
constexpr Reg r7{7};

// Instructions go to `buffer`, from its start. Those that would lie past its end are counted but not stored.
void assemble_into(std::span<u32> buffer);
bool overflowed();

// Where the next instruction goes, as an index into the buffer.
std::size_t position();
void rewind(std::size_t index);

// Fills up to the next multiple of `words` with zeros.
void align(std::size_t words);

// A place to branch to, before or after it is bound.
struct Label {
    std::optional<std::size_t> position;
    std::vector<std::size_t> waiting_branches;
};

void bind(Label& label);

namespace layout {

// The layouts of an instruction word, under their names in the architecture's manual.
void d(u32 opcode, Reg first, Reg second, s16 immediate);
void d_unsigned(u32 opcode, Reg first, Reg second, u16 immediate);
void x(u32 extended_opcode, Reg first, Reg second, Reg third, bool record = false);
void xfx(u32 extended_opcode, Reg first, u32 special_register);
void m(u32 opcode, Reg first, Reg second, u32 rotation, u32 mask_begin, u32 mask_end, bool record = false);
void i(Label& target);
void b(u32 options, u32 condition_bit, Label& target);
void xl(u32 extended_opcode, u32 options, bool link);

constexpr Reg unused{0};
constexpr u32 records_overflow = 512; // added to an extended opcode

constexpr u32 xer = 1;
constexpr u32 link_register = 8;

constexpr u32 if_clear = 4;
constexpr u32 if_set = 12;
constexpr u32 always = 20;
constexpr u32 likely = 1; // reverses the prediction that a forward branch falls through

constexpr u32 less = 0;
constexpr u32 greater = 1;
constexpr u32 equal = 2;

} // namespace layout

// clang-format off

// Loads and stores.
inline void lbz(Reg d, s16 offset, Reg base)       { layout::d(34, d, base, offset); }
inline void lhz(Reg d, s16 offset, Reg base)       { layout::d(40, d, base, offset); }
inline void lha(Reg d, s16 offset, Reg base)       { layout::d(42, d, base, offset); }
inline void lwz(Reg d, s16 offset, Reg base)       { layout::d(32, d, base, offset); }
inline void lwzx(Reg d, Reg a, Reg b)              { layout::x(23, d, a, b); }
inline void stb(Reg s, s16 offset, Reg base)       { layout::d(38, s, base, offset); }
inline void sth(Reg s, s16 offset, Reg base)       { layout::d(44, s, base, offset); }
inline void stw(Reg s, s16 offset, Reg base)       { layout::d(36, s, base, offset); }
inline void stwu(Reg s, s16 offset, Reg base)      { layout::d(37, s, base, offset); }
inline void lfd(FloatReg d, s16 offset, Reg base)  { layout::d(50, static_cast<Reg>(d), base, offset); }
inline void stfd(FloatReg s, s16 offset, Reg base) { layout::d(54, static_cast<Reg>(s), base, offset); }

// Arithmetic. The subtractions take `a` from the last operand, and carry when there is no borrow.
inline void li(Reg d, s16 value)              { layout::d(14, d, r0, value); }
inline void lis(Reg d, u16 value)             { layout::d_unsigned(15, d, r0, value); }
inline void addi(Reg d, Reg a, s16 value)     { layout::d(14, d, a, value); }
inline void addic_rc(Reg d, Reg a, s16 value) { layout::d(13, d, a, value); }
inline void subfic(Reg d, Reg a, s16 value)   { layout::d(8, d, a, value); }
inline void cmpwi(Reg a, s16 value)           { layout::d(11, layout::unused, a, value); }
inline void add(Reg d, Reg a, Reg b)          { layout::x(266, d, a, b); }
inline void addc(Reg d, Reg a, Reg b)         { layout::x(10, d, a, b); }
inline void adde(Reg d, Reg a, Reg b)         { layout::x(138, d, a, b); }
inline void addze(Reg d, Reg a)               { layout::x(202, d, a, layout::unused); }
inline void subf(Reg d, Reg a, Reg b)         { layout::x(40, d, a, b); }
inline void subf_rc(Reg d, Reg a, Reg b)      { layout::x(40, d, a, b, true); }
inline void subfc(Reg d, Reg a, Reg b)        { layout::x(8, d, a, b); }
inline void subfe(Reg d, Reg a, Reg b)        { layout::x(136, d, a, b); }
inline void mullw(Reg d, Reg a, Reg b)        { layout::x(235, d, a, b); }
inline void divw(Reg d, Reg a, Reg b)         { layout::x(491, d, a, b); }
inline void divwo(Reg d, Reg a, Reg b)        { layout::x(491 + layout::records_overflow, d, a, b); }
inline void divwu(Reg d, Reg a, Reg b)        { layout::x(459, d, a, b); }

// Logic.
inline void andi_rc(Reg d, Reg s, u16 value) { layout::d_unsigned(28, s, d, value); }
inline void ori(Reg d, Reg s, u16 value)     { layout::d_unsigned(24, s, d, value); }
inline void oris(Reg d, Reg s, u16 value)    { layout::d_unsigned(25, s, d, value); }
inline void xori(Reg d, Reg s, u16 value)    { layout::d_unsigned(26, s, d, value); }
inline void xoris(Reg d, Reg s, u16 value)   { layout::d_unsigned(27, s, d, value); }
inline void and_(Reg d, Reg s, Reg b)        { layout::x(28, s, d, b); }
inline void andc(Reg d, Reg s, Reg b)        { layout::x(60, s, d, b); }
inline void or_(Reg d, Reg s, Reg b)         { layout::x(444, s, d, b); }
inline void nor(Reg d, Reg s, Reg b)         { layout::x(124, s, d, b); }
inline void xor_(Reg d, Reg s, Reg b)        { layout::x(316, s, d, b); }
inline void eqv(Reg d, Reg s, Reg b)         { layout::x(284, s, d, b); }
inline void extsb(Reg d, Reg s)              { layout::x(954, s, d, layout::unused); }
inline void extsh(Reg d, Reg s)              { layout::x(922, s, d, layout::unused); }
inline void extsh_rc(Reg d, Reg s)           { layout::x(922, s, d, layout::unused, true); }
inline void cntlzw(Reg d, Reg s)             { layout::x(26, s, d, layout::unused); }
inline void mr(Reg d, Reg s)                 { or_(d, s, s); }

// Shifts, which take six bits of a count, and rotations, which take five.
inline void slw(Reg d, Reg s, Reg count)                       { layout::x(24, s, d, count); }
inline void srw(Reg d, Reg s, Reg count)                       { layout::x(536, s, d, count); }
inline void sraw(Reg d, Reg s, Reg count)                      { layout::x(792, s, d, count); }
inline void rotlw(Reg d, Reg s, Reg count)                     { layout::m(23, s, d, static_cast<u32>(count), 0, 31); }
inline void rlwimi(Reg d, Reg s, u32 n, u32 begin, u32 end)    { layout::m(20, s, d, n, begin, end); }
inline void rlwinm(Reg d, Reg s, u32 n, u32 begin, u32 end)    { layout::m(21, s, d, n, begin, end); }
inline void rlwinm_rc(Reg d, Reg s, u32 n, u32 begin, u32 end) { layout::m(21, s, d, n, begin, end, true); }
inline void rotlwi(Reg d, Reg s, u32 n)                        { rlwinm(d, s, n, 0, 31); }
inline void rotrwi(Reg d, Reg s, u32 n)                        { rlwinm(d, s, (32 - n) % 32, 0, 31); }
inline void slwi(Reg d, Reg s, u32 n)                          { rlwinm(d, s, n, 0, 31 - n); }
inline void srwi(Reg d, Reg s, u32 n)                          { rlwinm(d, s, (32 - n) % 32, n, 31); }
inline void clrlwi(Reg d, Reg s, u32 n)                        { rlwinm(d, s, 0, n, 31); }
inline void clrlwi_rc(Reg d, Reg s, u32 n)                     { rlwinm_rc(d, s, 0, n, 31); }

// Special registers and branches. A conditional branch reaches 32 KB.
inline void mfxer(Reg d)             { layout::xfx(339, d, layout::xer); }
inline void mflr(Reg d)              { layout::xfx(339, d, layout::link_register); }
inline void mtlr(Reg s)              { layout::xfx(467, s, layout::link_register); }
inline void blr()                    { layout::xl(16, layout::always, false); }
inline void blrl()                   { layout::xl(16, layout::always, true); }
inline void b(Label& label)          { layout::i(label); }
inline void beq(Label& label)        { layout::b(layout::if_set, layout::equal, label); }
inline void bne(Label& label)        { layout::b(layout::if_clear, layout::equal, label); }
inline void bge(Label& label)        { layout::b(layout::if_clear, layout::less, label); }
inline void bgt_likely(Label& ahead) { layout::b(layout::if_set | layout::likely, layout::greater, ahead); }

// clang-format on

// Any 32-bit constant, in two instructions.
inline void li32(Reg d, u32 value) {
    lis(d, high_word(value));
    ori(d, d, low_word(value));
}

} // namespace ppc
