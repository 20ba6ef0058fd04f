#include "ui-full/uiplot.h"

#include "vdp/vdp_output.h"

#include <array>
#include <cstring>

namespace {

int uiplot_redshift = 0;
int uiplot_greenshift = 0;
int uiplot_blueshift = 0;

// The screen pixel for each pixel byte.
std::array<u16, vdp_pixel_values> uiplot_palcache{};

// The loops that run in the normal layout take this many pixels a step, unrolled: counting and branching
// would otherwise cost as much as the pixels do.
constexpr int pixels_per_step = 16;

u16 screen_pixel(u32 red, u32 green, u32 blue) {
    return static_cast<u16>(red << uiplot_redshift | green << uiplot_greenshift | blue << uiplot_blueshift);
}

// Two neighbouring pixels as one value, in whichever order the host keeps them.
u32 load_pair(const u16* pixels) {
    u32 pair = 0;
    std::memcpy(&pair, pixels, sizeof pair);
    return pair;
}

void store_pair(u16* pixels, u32 pair) {
    std::memcpy(pixels, &pair, sizeof pair);
}

void store_twice(u16* pixels, u16 pixel) {
    store_pair(pixels, make_long(pixel, pixel));
}

} // namespace

void uiplot_setshifts(int red, int green, int blue) {
    uiplot_redshift = red;
    uiplot_greenshift = green;
    uiplot_blueshift = blue;
}

void uiplot_checkpalcache() {
    vdp_take_changed_colours([](int index, const VdpColour& colour) {
        // A shadow has half the brightness; a highlight is the shadow, raised by half the range.
        const u16 shadow = screen_pixel(2 * colour.red, 2 * colour.green, 2 * colour.blue);
        uiplot_palcache[index] = 2 * shadow;
        uiplot_palcache[index | vdp_pixel_shadow] = shadow;
        uiplot_palcache[index | vdp_pixel_highlight] = shadow + screen_pixel(16, 16, 16);
    });
}

void uiplot_convertdata16(const vdp_pixel* bytes, u16* destination, int width) {
    for (int step = 0; step < width; step += pixels_per_step) {
#pragma GCC unroll pixels_per_step
        for (int i = 0; i < pixels_per_step; ++i) {
            destination[step + i] = uiplot_palcache[bytes[step + i]];
        }
    }
}

void uiplot_render16_x1(const u16* row, const u16* copy, u16* screen, int width) {
    for (int step = 0; step < width; step += pixels_per_step) {
#pragma GCC unroll pixels_per_step
        for (int i = 0; i < pixels_per_step; i += 2) {
            const u32 pair = load_pair(row + step + i);
            if (pair != load_pair(copy + step + i)) {
                store_pair(screen + step + i, pair);
            }
        }
    }
}

void uiplot_render16_x2h(const u16* row, const u16* copy, u16* screen, int width) {
    for (int x = 0; x < width; ++x) {
        if (copy == nullptr || row[x] != copy[x]) {
            store_twice(screen + 2 * x, row[x]);
        }
    }
}

void uiplot_render16_x2(const u16* row, const u16* copy, u16* screen, int bytesperrow, int width) {
    uiplot_render16_x2h(row, copy, screen, width);
    uiplot_render16_x2h(row, copy, screen + bytesperrow / sizeof(u16), width);
}

void uiplot_irender16_weavefilter(const u16* a, const u16* b, u16* screen, int width) {
    // The average is the bits in common plus half of those that differ. Without each component's lowest
    // bit, one shift halves all three.
    const u16 upper_bits = ~screen_pixel(1, 1, 1);
    for (int x = 0; x < width; ++x) {
        store_twice(screen + 2 * x, (a[x] & b[x]) + ((a[x] ^ b[x]) & upper_bits) / 2);
    }
}
