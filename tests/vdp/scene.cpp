/*
 * Gives the VDP tests a chip in a known state and hands back what its renderers draw as values
 * that can be compared.
 */
#include "scene.h"

#include "common/endian.h"
#include "common/stall.h"

#include <algorithm>

std::function<void(int)> on_stall;

void event_freeze(int bytes) {
    on_stall(bytes);
}

VdpTest::VdpTest() {
    // Replaces the last test's handler, which may refer to a fixture that is gone; an empty
    // std::function would throw.
    on_stall = [](int) {};
    vdp_pal = 0;
    vdp_init();
}

Line raster_line(int line, bool odd) {
    Line pixels;
    // Pixels that the renderer leaves alone stay 0xFF.
    pixels.fill(0xFF);
    vdp_renderline(line, pixels, odd);
    return pixels;
}

Line TightFrame::line(int y) {
    Line line;
    std::copy_n(origin() + y * stride, line.size(), line.begin());
    return line;
}

TightFrame cell_frame() {
    TightFrame frame;
    vdp_renderframe(frame.origin(), TightFrame::stride);
    return frame;
}

void set_vram_word(int address, int word) {
    store_be<u16>(&vdp_vram[address & 0xFFFE], word);
}

void set_vsram_word(int index, int word) {
    store_be<u16>(&vdp_vsram[2 * index], word);
}
