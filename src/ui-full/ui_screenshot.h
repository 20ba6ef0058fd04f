// Screenshots, as raw files of three bytes a pixel: red, green and blue, in rows from the top.
#pragma once

#include <optional>
#include <string>

enum class ImageKind {
    svga, // the whole bank that drawing does not go to, panel and all
    game, // the last picture alone
};

struct SavedImage {
    std::string name;
    int width;
    int height;
};

// Saves under the first of the cartridge's nine names that is free; no file is ever overwritten.
std::optional<SavedImage> ui_saveimage(ImageKind kind);
