/*
 * Saves a running machine to slot files, loads them back and compares the bytes, to show that a
 * good file restores the game and that a bad one changes nothing. The tests share the emulator's
 * global state: `snapshot()` turns it into bytes through slot 9, and `load()` writes bytes to slot
 * 1 and loads them. Odd files are made by putting records behind a snapshot or behind
 * `smallest_state()`, which works because a later record overrides an earlier one. The last tests
 * watch the slot file itself when a write fails or the name leads elsewhere.
 */
#include "core/state.h"

#include "common/endian.h"
#include "core/state_format.h"
#include "cpu68k/cpu68k.h"
#include "limit.h"
#include "support/machine.h"
#include "z80/cpuz80.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <csignal>
#include <set>
#include <sstream>

namespace {

using namespace std::string_literals;

// Takes `front` by value, so the bytes on the left stay as they are and one snapshot can begin
// many files.
Bytes operator+(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

Bytes text(const std::string& characters) {
    return {characters.begin(), characters.end()};
}

// Written out here, apart from the code under test.
Bytes record(const std::string& module, const std::string& item, u8 width, const Bytes& elements) {
    // Behind the two zero-ended names come six bytes: a zero, the width of an element and a
    // big-endian count. One 4-byte value of 0x100 gives 0, 4, 0, 0, 0, 1 and then 0, 0, 1, 0. The
    // count is a quotient, so `elements` must hold a whole number of widths.
    Bytes description = {0, width, 0, 0, 0, 0};
    store_be<u32>(&description[2], elements.size() / width);
    return text(module + '\0' + item + '\0') + description + elements;
}

Bytes smallest_state() {
    return text("any first line\n") + record("ver", "major", 1, {2});
}

class SavedState : public testing::Test {
protected:
    SavedState() { machine.run(3); }

    static Bytes snapshot() {
        // The file stays in the folder, so a test that counts the folder's entries has to do so
        // before its first snapshot. ASSERT_EQ cannot be used here, as it needs a function that
        // returns nothing.
        EXPECT_EQ(state_save(9), 0);
        return read_file("bank_window.vs9");
    }

    // 0, or the error.
    static int load(const Bytes& file) {
        write_file("bank_window.vs1", file);
        // errno means something only after a failure; a call that succeeds may leave an old value
        // in it.
        return state_load(1) == 0 ? 0 : errno;
    }

    Machine machine{test_cartridge("bank_window")};
    ScratchFolder folder;
};

TEST_F(SavedState, TheFileHasItsRecordsInOrderAndIsTheSameOnEveryHost) {
    const Bytes file = snapshot();
    const Bytes start = text("Velmorant 0.35 saved state\n") + record("ver", "major", 1, {2});
    EXPECT_EQ(Bytes(file.begin(), file.begin() + start.size()), start);

    std::ostringstream listing;
    const auto records = state_parse(file).value();
    for (const auto& [key, data] : records) {
        // The width is a byte, which the stream would print as a character without the conversion.
        listing << key.module << '/' << key.item << ':' << key.count << 'x' << int{key.width} << ' ';
    }
    const std::string expected =
        "ver/major:1x1 ver/minor:1x1 vdp/vram:65536x1 vdp/cram:128x1 vdp/vsram:80x1 vdp/regs:25x1 vdp/pal:1x1 "
        "vdp/overseas:1x1 vdp/ctrlflag:1x1 vdp/code:1x1 vdp/first:1x2 vdp/second:1x2 vdp/dmabytes:1x4 "
        "vdp/address:1x2 68k/ram:65536x1 68k/regs:16x4 68k/pc:1x4 68k/sp:1x4 68k/sr:1x2 68k/stop:1x2 "
        "68k/pending:1x2 z80/ram:8192x1 z80/active:1x1 z80/resetting:1x1 z80/bank:1x4 z80/af:1x2 z80/bc:1x2 "
        "z80/de:1x2 z80/hl:1x2 z80/af2:1x2 z80/bc2:1x2 z80/de2:1x2 z80/hl2:1x2 z80/ix:1x2 z80/iy:1x2 z80/sp:1x2 "
        "z80/pc:1x2 z80/i:1x1 z80/r:1x1 z80/iff1:1x1 z80/iff2:1x1 z80/im:1x1 z80/halted:1x1 YM2612/regs:512x1 ";
    EXPECT_EQ(listing.str().substr(0, expected.size()), expected);

    // Both hosts write these very bytes, so each loads the other's states.
    EXPECT_EQ(fingerprint(file), 0xBAA14F82U);
}

TEST_F(SavedState, TheMachineGoesOnFromALoadAsItDidFromTheSave) {
    vdp_vram[0x1234] = 0x56;
    const Bytes saved = snapshot();
    machine.run(5);
    const Bytes later = snapshot();
    // If `run(5)` changed nothing, the comparisons below would hold even for a load that did
    // nothing.
    ASSERT_TRUE(later != saved);

    ASSERT_EQ(load(saved), 0);
    EXPECT_TRUE(snapshot() == saved);
    machine.run(5);
    // State that the file lacks does not show right after the load, but it would make this second
    // run differ from the first.
    EXPECT_TRUE(snapshot() == later);
}

TEST_F(SavedState, TheLastRecordThatMatchesInFullIsUsedAndTheRestAreZeros) {
    // Names match in any case, so "68K" "PC" sets the PC. The second `pal` wins, which gives 312
    // lines, and a `dmabytes` of 0x100 makes the DMA busy. The RAM has half its count and `sp` a
    // width of 3 instead of 4, so both are passed over and read as zero, like the records that are
    // absent.
    ASSERT_EQ(load(smallest_state() + record("68K", "PC", 4, {0x11, 0x22, 0x33, 0x44}) + record("vdp", "pal", 1, {0}) +
                   record("vdp", "pal", 1, {1}) + record("vdp", "dmabytes", 4, {0, 0, 1, 0}) +
                   record("68k", "ram", 1, Bytes(32768, 0xFF)) + record("68k", "sp", 3, {1, 2, 3})),
              0);
    EXPECT_EQ(regs.pc, 0x11223344U);
    EXPECT_EQ(vdp_totlines, 312);
    EXPECT_TRUE(vdp_dmabusy);
    EXPECT_EQ(std::tuple(cpu68k_ram[0], regs.sp, regs.sr, vdp_overseas), std::tuple(0, 0, 0, 0));
}

TEST_F(SavedState, ARefusedFileLeavesTheGameAsItWas) {
    // Bit 0x08 of register 1 asks for 30 rows of 8 lines, the 240 seen at the end of this test.
    Bytes thirty_rows(25);
    thirty_rows[1] = 0x08;
    const Bytes before = snapshot();
    // Most of these append to a good snapshot, so the added record alone is the reason for the
    // refusal. In the last one the width is 4 and the count 0x40000000; their product is
    // 0x100000000, which is 0 in 32 bits, and a record without data would then look complete.
    for (const auto& [what, file] : std::initializer_list<std::pair<const char*, Bytes>>{
             {"empty", {}},
             {"no line", text("Velmorant")},
             {"no records", text("Velmorant\n")},
             {"no version", text("\n") + record("ver", "minor", 1, {2})},
             {"another version", before + record("ver", "major", 1, {1})},
             {"30 rows on NTSC", before + record("vdp", "regs", 1, thirty_rows)},
             {"a size that wraps to 0", before + text("a\0b\0\0\4\x40\0\0\0"s)}}) {
        EXPECT_EQ(load(file), EINVAL) << what;
        EXPECT_TRUE(snapshot() == before) << what;
    }
    EXPECT_EQ(state_load(2), -1);
    EXPECT_EQ(errno, ENOENT);
    // The same registers pass once PAL is set, though that record comes after them: the rule
    // applies to the final values, not to each record as it is met.
    EXPECT_EQ(load(before + record("vdp", "regs", 1, thirty_rows) + record("vdp", "pal", 1, {1})), 0);
    EXPECT_EQ(vdp_vislines, 240);
}

TEST_F(SavedState, AFileCutOffInsideARecordIsRefused) {
    const Bytes whole = snapshot();
    const auto records = state_parse(whole).value();
    std::set<std::size_t> record_ends;
    for (const state_record& each : records) {
        // A record's data points into `whole`, so the difference of the pointers is the offset at
        // which the record ends.
        record_ends.insert(each.data.data() + each.data.size() - whole.data());
    }
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // A cut exactly between two records leaves a well-formed shorter file, so those lengths
        // must parse and the others must not.
        ASSERT_EQ(state_parse(std::span(whole).first(size)).has_value(), record_ends.contains(size)) << size;
    }

    for (const std::size_t end : record_ends) {
        ASSERT_EQ(load(Bytes(whole.begin(), whole.begin() + end - 1)), EINVAL) << end;
    }
    EXPECT_TRUE(snapshot() == whole);
}

TEST_F(SavedState, ValuesThatNoMachineHasAreBroughtIntoRange) {
    const auto ones = [](const char* module, const char* item, u8 width) {
        return record(module, item, width, Bytes(width, 0xFF));
    };
    // Each appended value overrides the good one in the snapshot. A `pal` of 0xFF becomes 1, a
    // bank of 0xFFFFFFFF becomes 0xFF8000, and an `sr` of 0xFFFF keeps the bits of 0xA71F.
    ASSERT_EQ(load(snapshot() + ones("vdp", "pal", 1) + ones("vdp", "overseas", 1) + ones("68k", "sr", 2) +
                   ones("68k", "pending", 2) + ones("z80", "bank", 4) + record("vdp", "dmabytes", 4, {0x80, 0, 0, 0})),
              0);
    EXPECT_EQ(std::tuple(vdp_pal, vdp_overseas, vdp_dmabytes), std::tuple(1, 1, 0));
    EXPECT_EQ(std::tuple(regs.sr, regs.pending, cpuz80_bank), std::tuple(0xA71F, 0, 0xFF8000));
}

TEST_F(SavedState, ASaveThatFailsHalfWayKeepsTheOldState) {
    EXPECT_EQ(state_date(1), 0);
    ASSERT_EQ(state_save(1), 0);
    EXPECT_NEAR(state_date(1), std::time(nullptr), 600);
    const Bytes old = read_file("bank_window.vs1");
    machine.run(1);
    {
        // By default this signal ends the process; when it is ignored, the write that passes the
        // limit fails with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // Half the size lets the save begin but not finish. The limit is confined to this block
        // because the snapshot below has to write a whole file again.
        const Limit small_files(RLIMIT_FSIZE, old.size() / 2);
        EXPECT_EQ(state_save(1), -1);
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "nothing is left lying about";
    ASSERT_EQ(state_load(1), 0);
    EXPECT_TRUE(snapshot() == old);
}

TEST_F(SavedState, ASlotThatTheUserMayNotWriteIsLeftAsItWas) {
    write_file("bank_window.vs1", text("the user's own\n"));
    std::filesystem::permissions("bank_window.vs1", std::filesystem::perms{0444});

    // Root may write to a file whatever its permissions say. Replacing a file by renaming needs
    // rights to the folder alone, so the slot's own 0444 has to be respected separately.
    EXPECT_EQ(as_ordinary_user([] { return state_save(1); }), -1);
    EXPECT_EQ(read_file("bank_window.vs1"), text("the user's own\n"));
    EXPECT_EQ(std::filesystem::status("bank_window.vs1").permissions(), std::filesystem::perms{0444});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(SavedState, ASaveGoesThroughLinksToTheirFileAndKeepsItsPermissions) {
    std::filesystem::create_directory("saves");
    write_file("saves/slot", text("old"));
    std::filesystem::permissions("saves/slot", std::filesystem::perms{0640});
    std::filesystem::create_symlink("slot", "saves/link"); // relative to the folder that it lies in
    std::filesystem::create_symlink("saves/link", "bank_window.vs1");

    EXPECT_EQ(as_ordinary_user([] {
                  // With this mask a new file asked for as 0640 would come out as 0600.
                  umask(077); // which the old permissions must not go through
                  return state_save(1);
              }),
              0);
    EXPECT_TRUE(std::filesystem::is_symlink("bank_window.vs1"));
    EXPECT_TRUE(std::filesystem::is_symlink("saves/link"));
    EXPECT_EQ(std::filesystem::status("saves/slot").permissions(), std::filesystem::perms{0640});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("saves"), {}), 2);
    EXPECT_TRUE(read_file("saves/slot") == snapshot());
}

TEST_F(SavedState, ASlotThatLeadsToAnythingButAPlainFileIsRefused) {
    // Making a device takes privileges that the test may not have.
    if (mknod("device", S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device here";
    }
    std::filesystem::create_symlink("device", "bank_window.vs1");

    // Renaming a finished file over the device would replace it, so the refusal must come first
    // and leave just the device and the link.
    EXPECT_EQ(state_save(1), -1);
    EXPECT_TRUE(std::filesystem::is_character_file("device"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

} // namespace
