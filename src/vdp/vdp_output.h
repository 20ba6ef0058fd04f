// What a front end needs for taking pictures from the VDP: the colours that changed, and the rows as they fall due.
#pragma once

#include "vdp/vdp.h"

#include <array>
#include <span>

// Calls `take(index, colour)` for each colour that was written since the last call.
template <typename Take>
void vdp_take_changed_colours(Take take) {
    // This runs on every line, and on most lines nothing has changed.
    if (vdp_cramf == decltype(vdp_cramf){}) {
        return;
    }
    for (int index = 0; index < vdp_colours; ++index) {
        if (vdp_cramf[index] != 0) {
            vdp_cramf[index] = 0;
            take(index, vdp_colour(index));
        }
    }
}

using PixelRow = std::span<const vdp_pixel, vdp_max_width>;

// A picture by the cell renderer, inside the margins that it scribbles on.
class CellFrame {
public:
    // As with the raster renderer, the rest of a line in 32-cell mode is background.
    void render();

    PixelRow row(int line) const { return std::span(pixels_).subspan(origin + line * stride).first<vdp_max_width>(); }

private:
    static constexpr int stride = vdp_max_width + 2 * vdp_frame_margin;
    static constexpr int rows = vdp_max_lines + 2 * vdp_frame_margin;
    static constexpr int origin = vdp_frame_margin * stride + vdp_frame_margin;

    std::array<vdp_pixel, rows * stride> pixels_{};
};

// Renders what is due at a line of the field, and calls `take(line, pixels)` for each row of the picture that
// this yields: the line itself by the raster renderer, or all of them at the middle line by the cell renderer.
template <typename Take>
void vdp_take_due_rows(int line, bool by_cells, std::span<vdp_pixel, vdp_max_width> line_room, CellFrame& frame_room,
                       Take take) {
    if (line < 0 || line >= vdp_vislines) {
        return;
    }
    if (!by_cells) {
        vdp_renderline(line, line_room, vdp_oddframe != 0);
        take(line, line_room);
    } else if (line == vdp_vislines / 2) {
        frame_room.render();
        for (int row = 0; row < vdp_vislines; ++row) {
            take(row, frame_room.row(row));
        }
    }
}
