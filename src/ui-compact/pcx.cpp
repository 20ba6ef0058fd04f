/*
 * Turns the indexed picture in `cmp_buf` into a complete PCX image in memory, then saves it in one
 * call. The file name is worked out first, and without one nothing is encoded. The image is a
 * 128-byte header, the rows as runs, and the palette at the end.
 */
#include "ui-compact/pcx.h"

#include "amiga/cli-amiga.h"
#include "common/files.h"
#include "ui-compact/ui-amiga.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr u8 manufacturer = 0x0A;
constexpr u8 version = 5;
constexpr u8 run_length_encoded = 1;
constexpr u8 bits_per_pixel = 8;
constexpr u8 planes = 1;
constexpr u16 colour_palette = 1;
constexpr std::size_t planes_offset = 65;
constexpr std::size_t header_size = 128;

constexpr u8 run_mark = 0xC0; // with the length in the other six bits, and the value in the next byte
constexpr int longest_run = 63;
constexpr u8 palette_mark = 0x0C;

void append_words(std::vector<u8>& file, std::initializer_list<u16> words) {
    for (const u16 word : words) {
        file.push_back(low_byte(word));
        file.push_back(high_byte(word));
    }
}

std::vector<u8> header() {
    std::vector<u8> file{manufacturer, version, run_length_encoded, bits_per_pixel};
    append_words(file, {0, 0, screen_width - 1, screen_height - 1}); // the corners
    append_words(file, {screen_width, screen_height});               // the resolution
    // Zeroes fill bytes 16 to 64, so that the plane count lands at its fixed offset.
    file.resize(planes_offset);
    file.push_back(planes);
    append_words(file, {screen_width, colour_palette});
    file.resize(header_size);
    return file;
}

// Runs stop at the end of a row. A hundred equal pixels become FF v E5 v: a run of 63, then one of
// 37.
void append_row(std::vector<u8>& file, const ScreenRow& row) {
    for (int x = 0; x < screen_width;) {
        const u8 value = row[x];
        int length = 1;
        while (length < longest_run && x + length < screen_width && row[x + length] == value) {
            ++length;
        }
        // A lone value from 0xC0 up would read as a run mark, so it goes out as a run of one: 0xC5
        // becomes C1 C5.
        if (length > 1 || value >= run_mark) {
            file.push_back(run_mark | length);
        }
        file.push_back(value);
        x += length;
    }
}

std::vector<u8> encode(const ScreenPicture& picture) {
    std::vector<u8> file = header();
    for (const ScreenRow& row : picture) {
        append_row(file, row);
    }
    file.push_back(palette_mark);
    for (const auto& [red, green, blue] : rgbtab) {
        file.insert(file.end(), {red, green, blue});
    }
    return file;
}

// The cartridge's name without its folder or volume, and with a new ending in place of the old.
std::optional<std::string> screenshot_name(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return std::nullopt;
    }
    // The search runs backwards from the dot. "Work:roms/game.bin" has its separator at 9 and its
    // dot at 14, which gives the stem "game".
    const auto separator = path.find_last_of("/:", dot);
    const auto start = separator == std::string::npos ? 0 : separator + 1;
    const std::string stem = path.substr(start, dot - start);
    return cli_amiga.reverie ? "Reverie:samples/" + stem + ".smp" : stem + ".pcx";
}

} // namespace

void write_pcx() {
    const auto name = screenshot_name(cli_amiga.file);
    if (!name) {
        std::fprintf(stderr, "Cannot name a screenshot after %s: it has no ending\n", cli_amiga.file.c_str());
    } else if (!replace_file(*name, encode(cmp_buf))) {
        std::fprintf(stderr, "Cannot write %s: %s\n", name->c_str(), std::strerror(errno));
    }
}
