/*
 * Writes small cartridge files, loads them with vel_loadimage and checks what the loader makes of
 * them: the image in memory, the header's texts and numbers, the game's name, the field rate or
 * the message of a failure. The load helpers return that message, and the tests then read the
 * core's global variables, which hold the result of the latest load. Failures of reading are
 * staged by a replacement for read(), which obeys forced_read_result, and by a limit on open
 * files.
 */
#include "common/endian.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "limit.h"
#include "support/machine.h"
#include "support/tiny_cartridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

namespace {

// While this is set, every read of the process gives it as its result.
std::optional<ssize_t> forced_read_result;

} // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the linker's --wrap fixes these names.
extern "C" ssize_t __real_read(int file, void* buffer, std::size_t size);

// With --wrap the linker sends calls of read() here and keeps the real one as __real_read. The
// error number is set with any forced result, though it has a meaning only for -1.
extern "C" ssize_t __wrap_read(int file, void* buffer, std::size_t size) {
    if (forced_read_result) {
        errno = EIO;
        return *forced_read_result;
    }
    return __real_read(file, buffer, size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

class Loader : public testing::Test {
protected:
    // The loader's message; empty for a success.
    static std::string load(const std::string& path) {
        const char* failure = vel_loadimage(path.c_str());
        EXPECT_EQ(cpu68k_rom == nullptr, failure != nullptr) << "a failure, and only that, leaves no image";
        return failure != nullptr ? failure : "";
    }

    // Replaces the file at the path, then loads it, so a test can load many images under one name.
    static std::string load(const Bytes& file, const std::string& path = "game.bin") {
        write_file(path, file);
        return load(path);
    }

    // Works on its own copy of the image, so the caller's stays as it was. The text must fit
    // behind the offset. The default of 512 bytes is the smallest file that the loader accepts.
    static Bytes with_text(u32 offset, std::string_view text, Bytes image = Bytes(512)) {
        std::ranges::copy(text, &image[offset]);
        return image;
    }

    // Reads 16 bytes past the image's length, which relies on the loader having allocated them as
    // padding.
    static Bytes rom_and_padding() { return {cpu68k_rom, cpu68k_rom + cpu68k_romlen + 16}; }

    Machine machine{tiny_cartridge()};
    ScratchFolder folder;
};

// Placed at offset 8 of a file, these bytes mark it as interleaved even when the blocks hold no
// known text.
constexpr std::string_view interleaved_mark = "\xAA\xBB\x06";

Bytes noise(std::size_t size) {
    // The standard fixes this generator's sequence, so the seed gives the same bytes on each run
    // and host.
    std::minstd_rand random(1);
    Bytes bytes(size);
    std::ranges::generate(bytes, [&random] { return low_byte(random() >> 8); });
    return bytes;
}

// Puts a header of 512 bytes before the blocks. Each block of 16384 bytes is stored as its 8192
// odd bytes, then its 8192 even ones. The size of the ROM must be a multiple of 16384, or the last
// block would read past its end.
Bytes interleaved(const Bytes& rom) {
    Bytes file(512);
    for (std::size_t block = 0; block < rom.size(); block += 16384) {
        for (const std::size_t first : {1, 0}) {
            for (std::size_t i = first; i < 16384; i += 2) {
                file.push_back(rom[block + i]);
            }
        }
    }
    return file;
}

Bytes padded(Bytes rom) {
    rom.resize(rom.size() + 16);
    return rom;
}

TEST_F(Loader, TellsTheFormatByContentAndStartsFromTheImagesVectors) {
    const Bytes anonymous = noise(32768);
    const Bytes branded = with_text(0x100, "SEGA", anonymous);
    // In an interleaved file the E and A of SEGA, at 0x101 and 0x103, land at 512 + 128 = 0x280,
    // and the S and G at 0x2280. This file has the first pair but ends at 0x400, so it must be
    // taken as it is.
    const Bytes near_miss = with_text(0x280, "EA", noise(1024));
    for (const auto& [file, rom] : std::initializer_list<std::pair<Bytes, Bytes>>{
             {branded, branded},
             {near_miss, near_miss},
             {interleaved(branded), branded},
             {with_text(8, interleaved_mark, interleaved(anonymous)), anonymous}}) {
        // Plain and interleaved files go by the same name, so the extension cannot decide the
        // format.
        ASSERT_EQ(load(file, "game.smd"), "");
        EXPECT_TRUE(rom_and_padding() == padded(rom));
        // The long at 4 is the 68000's reset vector for the program counter.
        EXPECT_EQ(regs.pc, load_be<u32>(&rom[4]));
    }
}

TEST_F(Loader, AnInterleavedFileWithoutBlocksIsAnEmptyImage) {
    // The text stands in the file's own header, which is not part of the image, so it must not
    // turn up as the console's name.
    ASSERT_EQ(load(with_text(8, interleaved_mark, with_text(0x100, "HEADER"))), "");
    EXPECT_EQ(rom_and_padding(), Bytes(16));
    EXPECT_EQ(vel_cartinfo.console, "");
}

TEST_F(Loader, SaysWhatIsWrongWithTheFile) {
    EXPECT_EQ(load("missing.bin"), "Unable to stat file.");
    EXPECT_EQ(load(Bytes(511)), "File is too small");
    EXPECT_EQ(load("."), "File is too small");
    // One byte short of a whole block after the header.
    EXPECT_EQ(load(with_text(8, interleaved_mark, Bytes(512 + 16383))), "Image is corrupt.");

    // Cut to 32 bits, this size would be 512 and pass for a valid file. It enlarges the game.bin
    // that the load above wrote.
    std::filesystem::resize_file("game.bin", (u64{1} << 32) + 512);
    EXPECT_EQ(load("game.bin"), "Out of memory!");
    EXPECT_EQ(vel_leafname, "test") << "a failure keeps the name of the last image";
}

TEST_F(Loader, SaysWhatWentWrongInReading) {
    write_file("game.bin", Bytes(512));
    // An error, an early end of the file, and one byte more than the 512 that the file holds.
    for (const auto& [result, message] : std::initializer_list<std::pair<ssize_t, std::string>>{
             {-1, std::strerror(EIO)}, {0, "Error whilst loading file"}, {513, "invalid return code from read()"}}) {
        forced_read_result = result;
        const std::string failure = load("game.bin");
        // Lifted before anything is checked, because other reads in the process would get the
        // forced result too.
        forced_read_result.reset();
        EXPECT_EQ(failure, message);
    }

    const char* failure = nullptr;
    {
        // With no descriptors left open() fails, while stat() needs none and still succeeds. The
        // block restores the limit before the result is checked.
        const Limit no_more_files(RLIMIT_NOFILE, 0);
        failure = vel_loadimage("game.bin");
    }
    EXPECT_STREQ(failure, "Unable to open file.");
}

TEST_F(Loader, NamesTheGameAfterItsFile) {
    std::filesystem::create_directory("roms");
    const std::string long_name(127, 'x');
    // The name starts after the last slash, or after the last backslash if there is no slash. One
    // .bin or .smd is taken off in either case of letters, other extensions stay, an empty name
    // becomes "rom", and 127 characters are kept.
    for (const auto& [path, leaf] :
         std::initializer_list<std::pair<std::string, std::string>>{{"roms/Game.SMD", "Game"},
                                                                    {R"(C:\roms\game.bin)", "game"},
                                                                    {R"(roms/b\c.bin)", R"(b\c)"},
                                                                    {"Game.smd.bin", "Game.smd"},
                                                                    {"Game.zip", "Game.zip"},
                                                                    {"roms/.bin", "rom"},
                                                                    {long_name + "yz.bin", long_name}}) {
        ASSERT_EQ(load(Bytes(512), path), "");
        EXPECT_EQ(vel_leafname, leaf);
    }
}

TEST_F(Loader, TidiesTheHeadersTexts) {
    // Runs of spaces shrink to one, and a space after punctuation goes. A letter is a capital
    // unless it follows another letter; dropped control and non-ASCII bytes do not count as a
    // break. A zero ends the text. The second text fills its 16 bytes, of which 15 are kept.
    for (const auto& [raw, tidy] :
         std::initializer_list<std::pair<std::string_view, std::string>>{{"  HYPER   RACER  ", "Hyper Racer"},
                                                                         {"(C)ABCD 1992.JAN", "(C)Abcd 1992.Ja"},
                                                                         {"ROBOT: ZONE ii", "Robot:Zone Ii"},
                                                                         {"1ST-CLASS", "1St-Class"},
                                                                         {"A\tB\x01\xE9 C", "Ab C"},
                                                                         {std::string_view("AB\0CD", 5), "Ab"}}) {
        load(with_text(0x110, raw));
        EXPECT_EQ(vel_cartinfo.copyright, tidy);
    }
}

TEST_F(Loader, TakesEachFieldFromItsPlaceInTheHeader) {
    // Three bytes follow the header of 512: one whole word for the checksum and an odd byte.
    Bytes image(515);
    for (const auto& [offset, text] : std::initializer_list<std::pair<u32, std::string>>{{0x100, "SPACE MACHINE"},
                                                                                         {0x120, std::string(48, '1')},
                                                                                         {0x150, "ABROAD"},
                                                                                         {0x180, "GM 00001009-00"},
                                                                                         {0x1C8, "A NOTE"},
                                                                                         {0x1F0, "4"},
                                                                                         {0x200, "\x12\x34\x56"}}) {
        image = with_text(offset, text, image);
    }
    load(image);
    EXPECT_EQ(vel_cartinfo.console, "Space Machine");
    // One character less than the field's 48, as with the version below, which loses its last
    // zero.
    EXPECT_EQ(vel_cartinfo.name_domestic, std::string(47, '1'));
    EXPECT_EQ(vel_cartinfo.name_overseas, "Abroad");
    EXPECT_EQ(vel_cartinfo.prodtype, ProductType::game);
    EXPECT_EQ(vel_cartinfo.version, "00001009-0");
    EXPECT_EQ(vel_cartinfo.memo, "A Note");
    EXPECT_EQ(vel_cartinfo.hardware, 4);
    // The sum takes in the word 0x1234 but not the single byte 0x56 after it.
    EXPECT_EQ(vel_cartinfo.checksum, 0x1234);

    load(Bytes(131072, 0xFF));
    // The 130560 bytes after the header are 65280 words of 0xFFFF, each of which counts as -1:
    // 65536 - 65280 = 256.
    EXPECT_EQ(vel_cartinfo.checksum, 0x0100);
}

TEST_F(Loader, ChoosesPalForEuropeAlone) {
    struct Case {
        std::string_view regions;
        std::string country;
        int field_rate;
    };
    // PAL needs Europe as the only region, with spaces ignored. In the last case the E lies so far
    // along the field that it shows in the country but does not affect the rate.
    for (const Case& test : std::initializer_list<Case>{{"E", "E", 50},
                                                        {"J E", "JE", 60},
                                                        {"  E", "E", 50},
                                                        {"EU", "EU", 60},
                                                        {"", "", 60},
                                                        {"               E", "E", 60}}) {
        load(with_text(0x1F0, test.regions));
        EXPECT_EQ(vel_cartinfo.country, test.country);
        EXPECT_EQ(vdp_framerate, test.field_rate) << test.regions;
    }
}

} // namespace
