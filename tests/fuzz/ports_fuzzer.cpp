// Any stream of accesses to the VDP, the sound chips and the Z80's side of the bus, with lines run between them.
#include "fuzz/fuzzing.h"

#include "common/bus68k.h"
#include "core/event.h"
#include "cpu68k/cpu68k.h"

namespace {

constexpr u32 z80_ram = 0xA00000;
constexpr u32 fm_ports = 0xA04000;
constexpr u32 z80_bank = 0xA06000;
constexpr u32 z80_bus_request = 0xA11100;
constexpr u32 z80_reset_line = 0xA11200;
constexpr u32 vdp_data = 0xC00000;
constexpr u32 vdp_control = 0xC00004;
constexpr u32 psg_port = 0xC00011;
constexpr u32 vdp_set_register = 0x8000;

// Long transfers make fields pass quickly; this keeps a run short.
constexpr int most_fields = 4;

// Bit 1 of the first byte picks the pair of ports at 0xA04000 or 0xA04002. The register number
// must go to the even port before its value goes to the odd one.
void write_fm_register(FuzzInput& input) {
    const u32 part = fm_ports + (input.take<u8>() & 2);
    mem68k_store<u8>(part, input.take<u8>());
    mem68k_store<u8>(part + 1, input.take<u8>());
}

void write_z80_program(FuzzInput& input) {
    // The program starts within the first 256 bytes, so its eight bytes reach 0xA00106 at most.
    const u32 start = z80_ram + input.take<u8>();
    for (u32 i = 0; i < 8; ++i) {
        mem68k_store<u8>(start + i, input.take<u8>());
    }
}

void act(FuzzInput& input) {
    switch (input.take<u8>() % 12) {
    case 0: mem68k_store<u16>(vdp_control, vdp_set_register | bits(input.take<u16>(), 0, 13)); break;
    case 1: mem68k_store<u16>(vdp_control, input.take<u16>()); break;
    case 2: mem68k_store<u32>(vdp_control, input.take<u32>()); break;
    case 3: mem68k_store<u32>(vdp_data, input.take<u32>()); break;
    case 4: mem68k_fetch<u16>(vdp_data + input.take<u8>() % 16); break;
    case 5: write_fm_register(input); break;
    case 6: mem68k_store<u8>(psg_port, input.take<u8>()); break;
    case 7: write_z80_program(input); break;
    case 8: mem68k_store<u8>(z80_bank, input.take<u8>()); break;
    case 9: mem68k_store<u8>(z80_bus_request, input.take<u8>()); break;
    case 10: mem68k_store<u8>(z80_reset_line, input.take<u8>()); break;
    // Stalls the 68000 for up to 16383 clocks, which lets lines run between the accesses.
    default: event_freeze_clocks(input.take<u16>() / 4); break;
    }
}

} // namespace

void fuzz(FuzzInput input) {
    // A new machine for each input keeps one run's port writes from affecting the next.
    Machine machine(DEMO_CARTRIDGE);
    use_both_renderers(machine);
    survives([&] {
        // Each action takes at least the byte that selects it, so the loop ends even if no field
        // passes.
        while (!input.rest().empty() && cpu68k_frames < most_fields) {
            act(input);
        }
        // Runs on for a field, so that what the last accesses set up takes effect.
        machine.run(1);
    });
}
