/*
 * Copies either a whole screen bank or the last drawn picture into memory at three bytes a pixel,
 * then writes it under a numbered name. The pixels are gathered once, before the first name is
 * tried, so a retry with another number writes the same image. Both sources hold pixels in the
 * screen's format, so one row converter serves them.
 */
#include "ui-full/ui_screenshot.h"

#include "common/files.h"
#include "core/velmorant.h"
#include "ui-full/ui-console.h"
#include "ui-full/ui_picture.h"

#include <span>
#include <vector>

namespace {

constexpr int last_number = 9;
constexpr unsigned file_mode = 0644;

struct RawImage {
    int width;
    int height;
    std::vector<u8> bytes = {};

    void append_row(const u16* row) {
        for (const u16 pixel : std::span(row, width)) {
            for (const u8 shift : {ui_uipinfo.redshift, ui_uipinfo.greenshift, ui_uipinfo.blueshift}) {
                // Puts the five bits at the top of the byte, so a full component of 31 is stored
                // as 248.
                bytes.push_back(bits(pixel, shift, component_bits) << (8 - component_bits));
            }
        }
    }
};

RawImage capture_bank() {
    const u16* bank = ui_uipinfo.drawbank == ui_uipinfo.bank0 ? ui_uipinfo.bank1 : ui_uipinfo.bank0;
    RawImage image{bank_width, bank_height};
    for (int y = 0; y < image.height; ++y) {
        image.append_row(bank + y * ui_uipinfo.pixelsperrow());
    }
    return image;
}

RawImage capture_picture() {
    RawImage image{vdp_width(), vdp_vislines};
    for (int y = 0; y < image.height; ++y) {
        image.append_row(ui_shownpicture()[y].data());
    }
    return image;
}

} // namespace

std::optional<SavedImage> ui_saveimage(ImageKind kind) {
    const RawImage image = kind == ImageKind::svga ? capture_bank() : capture_picture();
    for (int number = 1; number <= last_number; ++number) {
        const std::string name = vel_leafname + ".ss" + std::to_string(number);
        switch (write_new_file(name, image.bytes, file_mode)) {
        case WriteResult::whole: return SavedImage{name, image.width, image.height};
        case WriteResult::failed: return std::nullopt;
        case WriteResult::not_created: break; // on to the next number
        }
    }
    // Reached when all nine numbers were refused.
    return std::nullopt;
}
