// What the VDP's tests share: a freshly reset chip, ways to set up a scene, and the pictures that it gives.
#pragma once

#include "vdp/vdp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class VdpTest : public testing::Test {
protected:
    VdpTest();
};

// Runs in place of the scheduler's stall.
extern std::function<void(int bytes)> on_stall;

using Line = std::array<vdp_pixel, vdp_max_width>;

Line raster_line(int line, bool odd = false);

// A buffer for the cell renderer with the least margins that it may ask for.
class TightFrame {
public:
    static constexpr int stride = vdp_max_width + vdp_frame_margin;
    static constexpr vdp_pixel untouched = 0x2A;

    vdp_pixel* origin() { return &pixels[vdp_frame_margin * stride + vdp_frame_margin]; }
    Line line(int y);

    std::vector<vdp_pixel> pixels =
        std::vector<vdp_pixel>((vdp_max_lines + 2 * vdp_frame_margin) * stride + vdp_frame_margin, untouched);
};

TightFrame cell_frame();

void set_vram_word(int address, int word);
void set_vsram_word(int index, int word);
