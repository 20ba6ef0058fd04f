/*
 * Saves the machine to a slot file and restores it, with one list of items serving both
 * directions. state_dotransfer sets the mode and walks the modules; each item ends up in transfer,
 * which either appends a record to state_outputfile or looks one up in state_statelist. A load
 * first reads, parses and checks the whole file, and only then resets the machine and overwrites
 * it. Values out of range are corrected after the transfer, before the video and the Z80 are set
 * up from them.
 */
#include "core/state.h"

#include "common/endian.h"
#include "common/files.h"
#include "core/state_format.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "sound/fm.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

namespace {

constexpr u8 state_major = 2;
constexpr u8 state_minor = 0;

enum class Direction { save, load };

// These three are shared by all transfer functions, so only one transfer can run at a time.
Direction state_transfermode = Direction::save;
std::vector<u8> state_outputfile;              // while saving
std::span<const state_record> state_statelist; // while loading

// The key is built from the type and the length of `data`, so a u16 item with one element has
// width 2 and count 1. A record of another width or count does not match, which also keeps the
// indexing below within the elements found.
template <typename T>
void transfer(std::string_view module, std::string_view item, int instance, std::span<T> data) {
    const StateKey key{module, item, static_cast<u8>(instance), sizeof(T), static_cast<u32>(data.size())};
    if (state_loading()) {
        const auto elements = state_find(state_statelist, key);
        for (std::size_t i = 0; i < data.size(); ++i) {
            // An item without a matching record is loaded as zeros; it does not keep its value
            // from the reset.
            data[i] = elements.empty() ? 0 : load_be<T>(&elements[i * sizeof(T)]);
        }
    } else {
        const auto elements = state_append_record(state_outputfile, key);
        for (std::size_t i = 0; i < data.size(); ++i) {
            store_be<T>(&elements[i * sizeof(T)], data[i]);
        }
    }
}

// When loading, the file's numbers land in these locals and are dropped, because is_loadable has
// already judged the version.
void transfer_version() {
    u8 major = state_major;
    u8 minor = state_minor;
    state_transfer<u8>("ver", "major", 0, major);
    state_transfer<u8>("ver", "minor", 0, minor);
}

void transfer_vdp() {
    state_transfer8("vdp", "vram", 0, vdp_vram);
    state_transfer8("vdp", "cram", 0, vdp_cram);
    state_transfer8("vdp", "vsram", 0, vdp_vsram);
    state_transfer8("vdp", "regs", 0, vdp_reg);
    state_transfer<u8>("vdp", "pal", 0, vdp_pal);
    state_transfer<u8>("vdp", "overseas", 0, vdp_overseas);
    state_transfer<u8>("vdp", "ctrlflag", 0, vdp_ctrlflag);
    state_transfer<u8>("vdp", "code", 0, vdp_code);
    state_transfer<u16>("vdp", "first", 0, vdp_first);
    state_transfer<u16>("vdp", "second", 0, vdp_second);
    state_transfer<u32>("vdp", "dmabytes", 0, vdp_dmabytes);
    state_transfer<u16>("vdp", "address", 0, vdp_address);
}

void transfer_68000() {
    // Only the first cpu68k_ram_size bytes belong to the format, whatever the length of the array
    // behind them.
    state_transfer8("68k", "ram", 0, std::span(cpu68k_ram).first(cpu68k_ram_size));
    state_transfer32("68k", "regs", 0, regs.regs);
    state_transfer<u32>("68k", "pc", 0, regs.pc);
    state_transfer<u32>("68k", "sp", 0, regs.sp);
    state_transfer<u16>("68k", "sr", 0, regs.sr);
    state_transfer<u16>("68k", "stop", 0, regs.stop);
    state_transfer<u16>("68k", "pending", 0, regs.pending);
}

void transfer_z80() {
    state_transfer8("z80", "ram", 0, cpuz80_ram);
    state_transfer<u8>("z80", "active", 0, cpuz80_active);
    state_transfer<u8>("z80", "resetting", 0, cpuz80_resetting);
    state_transfer<u32>("z80", "bank", 0, cpuz80_bank);
    state_transfer<u16>("z80", "af", 0, cpuz80_z80.af);
    state_transfer<u16>("z80", "bc", 0, cpuz80_z80.bc);
    state_transfer<u16>("z80", "de", 0, cpuz80_z80.de);
    state_transfer<u16>("z80", "hl", 0, cpuz80_z80.hl);
    state_transfer<u16>("z80", "af2", 0, cpuz80_z80.af2);
    state_transfer<u16>("z80", "bc2", 0, cpuz80_z80.bc2);
    state_transfer<u16>("z80", "de2", 0, cpuz80_z80.de2);
    state_transfer<u16>("z80", "hl2", 0, cpuz80_z80.hl2);
    state_transfer<u16>("z80", "ix", 0, cpuz80_z80.ix);
    state_transfer<u16>("z80", "iy", 0, cpuz80_z80.iy);
    state_transfer<u16>("z80", "sp", 0, cpuz80_z80.sp);
    state_transfer<u16>("z80", "pc", 0, cpuz80_z80.pc);
    state_transfer<u8>("z80", "i", 0, cpuz80_z80.i);
    state_transfer<u8>("z80", "r", 0, cpuz80_z80.r);
    state_transfer<u8>("z80", "iff1", 0, cpuz80_z80.iff1);
    state_transfer<u8>("z80", "iff2", 0, cpuz80_z80.iff2);
    state_transfer<u8>("z80", "im", 0, cpuz80_z80.im);
    state_transfer<u8>("z80", "halted", 0, cpuz80_z80.halted);
}

// The order of the records is part of the format.
void state_dotransfer(Direction mode) {
    state_transfermode = mode;
    transfer_version();
    transfer_vdp();
    transfer_68000();
    transfer_z80();
    // Runs in both directions, despite its name.
    YM2612_save_state();
}

// Looks at the records alone, so that a refused file costs nothing.
bool is_loadable(std::span<const state_record> records) {
    // A missing record counts as 0. A file without a major version is therefore refused, and one
    // without the "pal" record is taken as not PAL.
    const auto byte_of = [records](std::string_view module, std::string_view item, u32 count, u32 index) -> u8 {
        const auto bytes = state_find(records, {module, item, 0, 1, count});
        return bytes.empty() ? 0 : bytes[index];
    };
    const bool pal = byte_of("vdp", "pal", 1, 0) != 0;
    // Register 1 selects the height of the picture. Thirty rows are accepted only together with
    // PAL.
    const bool thirty_rows = vdp_selects_30_rows(byte_of("vdp", "regs", vdp_reg.size(), 1));
    return byte_of("ver", "major", 1, 0) == state_major && (pal || !thirty_rows);
}

// A file can hold values that no running machine has. The sound chip and the Z80 see to their own.
void bring_into_range() {
    constexpr int highest_interrupt_level = 7;
    constexpr int highest_access_code = 63;
    constexpr int longest_copy = 2 * vdp_vram.size();

    // Any nonzero byte becomes 1, so a stored 2 still means true.
    for (u8* flag : {&vdp_pal, &vdp_overseas, &vdp_ctrlflag}) {
        *flag = *flag != 0;
    }
    vdp_code = std::min(vdp_code, highest_access_code);
    vdp_dmabytes = std::clamp(vdp_dmabytes, 0, longest_copy);
    regs.sr &= sr_implemented;
    regs.stop = regs.stop != 0;
    // A level that is too high is dropped, not lowered to 7, which would raise an interrupt that
    // the 68000 cannot mask.
    if (regs.pending > highest_interrupt_level) {
        regs.pending = 0;
    }
}

// The reset comes first, so that state without a record starts from its reset value. It must not
// come later, as it would wipe what was loaded.
void restore_machine(std::span<const state_record> records) {
    vel_reset();
    state_statelist = records;
    state_dotransfer(Direction::load);
    // The records point into the caller's file buffer, so they must not be kept after the
    // transfer.
    state_statelist = {};

    bring_into_range();
    vdp_setupvideo();
    // The busy flag has no record of its own. It follows from the byte count, which must already
    // be clamped here.
    vdp_dmabusy = vdp_dmabytes > 0;
    cpuz80_updatecontext();
}

// Slot 3 of a cartridge with the leafname "Game" is "Game.vs3", relative to the current folder.
std::string slot_filename(int slot) {
    return vel_leafname + ".vs" + std::to_string(slot);
}

int fail_with(int error) {
    errno = error;
    return -1;
}

} // namespace

// Tells the mode of the latest transfer, so the answer has a meaning only while one is running.
bool state_loading() {
    return state_transfermode == Direction::load;
}

void state_transfer8(std::string_view module, std::string_view item, int instance, std::span<u8> data) {
    transfer(module, item, instance, data);
}

void state_transfer16(std::string_view module, std::string_view item, int instance, std::span<u16> data) {
    transfer(module, item, instance, data);
}

void state_transfer32(std::string_view module, std::string_view item, int instance, std::span<u32> data) {
    transfer(module, item, instance, data);
}

int state_save(int slot) {
    // transfer_z80 reads the registers from cpuz80_z80, so they have to be fetched from the Z80
    // core before the transfer.
    z80_getcontext(&cpuz80_z80);
    state_outputfile = state_begin_file();
    state_dotransfer(Direction::save);
    // The exchange leaves state_outputfile empty, so the buffer is not held between saves.
    return replace_file(slot_filename(slot), std::exchange(state_outputfile, {})) ? 0 : -1;
}

int state_load(int slot) {
    return state_loadfile(slot_filename(slot).c_str());
}

// Every check and every allocation for the file comes before restore_machine, so a failure up to
// there leaves the machine untouched.
int state_loadfile(const char* path) {
    const auto size = file_size(path);
    if (!size) {
        return fail_with(ENOENT);
    }
    // Must outlive `records`, whose names and elements point into it.
    std::vector<u8> file;
    std::optional<std::vector<state_record>> records;
    try {
        file = file_buffer(*size);
        if (read_file_into(path, file) != ReadResult::whole) {
            return -1;
        }
        records = state_parse(file);
    } catch (const std::bad_alloc&) {
        return fail_with(ENOMEM);
    }
    if (!records || !is_loadable(*records)) {
        return fail_with(EINVAL);
    }
    restore_machine(*records);
    return 0;
}

// Any failure of stat gives 0, not only a missing file.
std::time_t state_date(int slot) {
    struct stat attributes {};
    return stat(slot_filename(slot).c_str(), &attributes) == 0 ? attributes.st_mtime : 0;
}
