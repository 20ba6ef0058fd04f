// Loading a cartridge image.
#include "core/velmorant.h"

#include "common/files.h"
#include "common/text.h"
#include "cpu68k/cpu68k.h"
#include "vdp/vdp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <vector>

std::string vel_leafname;

namespace {

constexpr u32 smallest_image = 512;
constexpr u32 interleaved_header = 512;
constexpr u32 interleaved_block = 16384;
constexpr std::size_t longest_leafname = 127;

// An access that starts inside the image may run this far past its end, and reads zeros there.
constexpr u32 padding = 16;

// A file's bytes with the padding behind them. The padding is allocated along with the bytes but
// is not part of bytes().
class Image {
public:
    Image() = default;
    explicit Image(u64 size) : padded_(file_buffer(size + padding)) {}

    // Needs an Image that was made with a size, since a default one has no padding to take off.
    std::span<u8> bytes() { return {padded_.data(), padded_.size() - padding}; }

private:
    std::vector<u8> padded_;
};

// What `cpu68k_rom` points into.
Image loaded_image;

// Returns null on success, otherwise the text of the failure, as do the other functions here that
// return a const char*.
const char* read_image(const char* filename, Image& image) {
    const auto size = file_size(filename);
    if (!size) {
        return "Unable to stat file.";
    }
    if (*size < smallest_image) {
        return "File is too small";
    }
    image = Image(*size);
    switch (read_file_into(filename, image.bytes())) {
    case ReadResult::not_opened: std::perror("open"); return "Unable to open file.";
    case ReadResult::failed: return std::strerror(errno);
    case ReadResult::cut_short: return "Error whilst loading file";
    case ReadResult::overfull: return "invalid return code from read()";
    case ReadResult::whole: break;
    }
    return nullptr;
}

// Such a file has either a mark in its own header, or the "SEGA" of the cartridge's header torn in two.
bool is_interleaved(std::span<const u8> file) {
    const auto holds = [file](std::size_t offset, std::string_view text) {
        return offset + text.size() <= file.size() && std::memcmp(&file[offset], text.data(), text.size()) == 0;
    };
    // The offsets include the 512-byte file header. Without it, "EA" lies at 0x80 of the first
    // block and becomes ROM bytes 0x101 and 0x103, while "SG" at 0x2080 becomes 0x100 and 0x102.
    return holds(8, "\xAA\xBB\x06") || (holds(0x280, "EA") && holds(0x2280, "SG"));
}

// Each block holds its odd bytes first, then its even ones.
const char* deinterleave(Image& image) {
    const auto blocks = image.bytes().subspan(interleaved_header);
    // Only whole blocks can be put together: a file of 33280 bytes is the header and two blocks.
    if (blocks.size() % interleaved_block != 0) {
        return "Image is corrupt.";
    }
    constexpr u32 half = interleaved_block / 2;
    Image plain(blocks.size());
    const auto rom = plain.bytes();
    for (std::size_t block = 0; block < blocks.size(); block += interleaved_block) {
        for (std::size_t i = 0; i < half; ++i) {
            rom[block + 2 * i] = blocks[block + half + i];
            rom[block + 2 * i + 1] = blocks[block + i];
        }
    }
    // Replaces the buffer that `blocks` points into, so it has to wait until the loop is done.
    image = std::move(plain);
    return nullptr;
}

// Catches running out of memory for both the file's buffer and the second one that deinterleaving
// needs.
const char* read_plain_image(const char* filename, Image& image) {
    try {
        if (const char* failure = read_image(filename, image)) {
            return failure;
        }
        return is_interleaved(image.bytes()) ? deinterleave(image) : nullptr;
    } catch (const std::bad_alloc&) {
        return "Out of memory!";
    }
}

std::string leafname_of(std::string_view path) {
    const char separator = path.find('/') != std::string_view::npos ? '/' : '\\';
    // Without a separator, rfind gives npos, and adding 1 wraps it to 0, which keeps the whole
    // path. "roms/Game.smd" becomes "Game.smd" here and "Game" below.
    std::string_view leaf = path.substr(path.rfind(separator) + 1, longest_leafname);
    if (const auto dot = leaf.rfind('.'); dot != std::string_view::npos) {
        const std::string_view ending = leaf.substr(dot);
        if (equal_ignoring_case(ending, ".smd") || equal_ignoring_case(ending, ".bin")) {
            leaf.remove_suffix(ending.size());
        }
    }
    // A file called just ".bin" has nothing left once its ending is gone.
    return std::string(leaf.empty() ? "rom" : leaf);
}

} // namespace

const char* vel_loadimage(const char* filename) {
    // The old image goes first, so a failed load leaves no image. The pointer and the length are
    // cleared before the buffer behind them is freed.
    cpu68k_rom = nullptr;
    cpu68k_romlen = 0;
    loaded_image = Image();

    Image image;
    if (const char* failure = read_plain_image(filename, image)) {
        return failure;
    }
    loaded_image = std::move(image);
    // Taken from loaded_image after the move, as that is the buffer that stays alive.
    cpu68k_rom = loaded_image.bytes().data();
    cpu68k_romlen = loaded_image.bytes().size();

    vel_leafname = leafname_of(filename);
    // Reads the header through cpu68k_rom and cpu68k_romlen, so both must be set by now.
    vel_setupcartinfo();
    if (vel_autodetect) {
        // PAL is only for cartridges that name Europe alone: "E" gives PAL, "JUE" does not. It is
        // set before the reset, which starts the video and the sound for that region.
        vdp_pal = vel_cartinfo.flag_europe && !vel_cartinfo.flag_japan && !vel_cartinfo.flag_usa;
    }
    vel_reset();
    return nullptr;
}
