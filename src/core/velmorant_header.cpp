// Reading the cartridge's header.
#include "core/velmorant.h"

#include "common/endian.h"
#include "common/text.h"
#include "cpu68k/cpu68k.h"

#include <string_view>

vel_cartheader vel_cartinfo;

namespace {

constexpr u32 header_end = 0x200;

// The `length` bytes at `offset`, with zeros for those beyond the image.
std::string field(u32 offset, u32 length) {
    std::string bytes(length, '\0');
    for (u32 i = 0; i < length && offset + i < cpu68k_romlen; ++i) {
        bytes[i] = static_cast<char>(cpu68k_rom[offset + i]);
    }
    return bytes;
}

// Headers shout and pad with spaces: "HYPER   RACER  " becomes "Hyper Racer".
std::string tidied(std::string_view raw) {
    std::string text;
    bool in_word = false;
    for (const char c : raw.substr(0, raw.find('\0'))) {
        if (is_letter(c)) {
            text += in_word ? to_lower(c) : to_upper(c);
            in_word = true;
        } else if (c >= ' ' && c <= '~') {
            if (c != ' ' || in_word) {
                text += c;
            }
            in_word = false;
        }
    }
    if (text.ends_with(' ')) {
        text.pop_back();
    }
    return text;
}

std::string without_blanks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\0' || c == ' '; });
    return text;
}

ProductType product_type(std::string_view code) {
    if (code == "GM") {
        return ProductType::game;
    }
    return code == "AI" ? ProductType::education : ProductType::unknown;
}

u8 hardware_code(char digit) {
    const auto value = std::string_view("0123456789ABCDEF").find(digit);
    return value == std::string_view::npos ? 0 : static_cast<u8>(value);
}

u16 image_checksum() {
    u16 sum = 0;
    for (u32 offset = header_end; offset + 1 < cpu68k_romlen; offset += 2) {
        sum += load_be<u16>(cpu68k_rom + offset);
    }
    return sum;
}

} // namespace

// The last byte of each text's place in the header is not read, nor does it count as a region's letter.
void vel_setupcartinfo() {
    const std::string regions = field(0x1F0, 15);
    const auto names_region = [&regions](char letter) { return regions.find(letter) != std::string::npos; };
    vel_cartinfo = {
        .console = tidied(field(0x100, 15)),
        .copyright = tidied(field(0x110, 15)),
        .name_domestic = tidied(field(0x120, 47)),
        .name_overseas = tidied(field(0x150, 47)),
        .prodtype = product_type(field(0x180, 2)),
        .version = tidied(field(0x182, 11)),
        .checksum = image_checksum(),
        .memo = tidied(field(0x1C8, 27)),
        .country = without_blanks(field(0x1F0, 16)),
        .flag_japan = names_region('J'),
        .flag_usa = names_region('U'),
        .flag_europe = names_region('E'),
        .hardware = hardware_code(regions.front()),
    };
}
