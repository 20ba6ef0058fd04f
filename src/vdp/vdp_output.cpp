#include "vdp/vdp_output.h"

#include "vdp/vdp_scene.h"

#include <algorithm>

void CellFrame::render() {
    vdp_renderframe(&pixels_[origin], stride);
    if (vdp_40_cells()) {
        return;
    }
    // Cells and sprites have been drawn past the right edge of a narrow picture.
    const bool shadowed = vdp_display_enabled() && shadow_highlight_enabled();
    const vdp_pixel background = background_colour() | (shadowed ? vdp_pixel_shadow : 0);
    for (int line = 0; line < vdp_max_lines; ++line) {
        vdp_pixel* const row = &pixels_[origin + line * stride];
        std::fill(row + vdp_width(), row + vdp_max_width, background);
    }
}
