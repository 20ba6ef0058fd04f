// The game's picture: converted line by line while the field runs, and written to the hidden bank at its end.
// Each bank has a copy of the picture that it holds, so that only the pixels that changed need be written.
#pragma once

#include "common/types.h"
#include "vdp/vdp.h"

#include <array>

using PictureRow = std::array<u16, vdp_max_width>;
using Picture = std::array<PictureRow, vdp_max_lines>;

enum class Layout {
    normal,
    doubled, // on the even rows only
    // The doubled picture of a game that interlaces at double resolution:
    bob,
    weave,
    weave_filter,
};

// How the picture lies in a bank. A bank's copy is true only for as long as this stays the same.
struct Placement {
    Layout layout = Layout::normal;
    int width = 0;
    int lines = 0;
    int left = 0; // the margins within 320x240 pixels
    int top = 0;

    bool operator==(const Placement&) const = default;
};

// As the settings and the VDP have it now.
Placement ui_placement();

void ui_initpictures();

// To go with every wipe of the hidden bank.
void ui_clearhiddencopy();

// Writes the field's picture into the hidden bank, and flips the banks.
void ui_rendertoscreen();

// The picture that was drawn last.
const Picture& ui_shownpicture();
