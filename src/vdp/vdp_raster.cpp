// The raster renderer's compositor. Its functions are plain choices between bytes, so that the compiler can run
// the loop over a line on many pixels at once.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

// Marks the nearer of two pixels. It lies between the priority and the colour, so the larger pixel is the one seen.
constexpr u8 nearer = 0x40;

constexpr bool is_opaque(u8 pixel) {
    return pixel % palette_size != 0;
}

constexpr bool is_high(u8 pixel) {
    return (pixel & layer_high_priority) != 0;
}

constexpr vdp_pixel colour_of(u8 pixel) {
    return pixel & vdp_pixel_colour;
}

// `front`, marked as the nearer, if it is opaque and its priority is no lower than that of `back`; else `back`.
constexpr u8 over(u8 front, u8 back) {
    const u8 contender = is_opaque(front) ? front | nearer : 0;
    return std::max<u8>(contender, back & ~nearer);
}

constexpr u8 plane_pixel(u8 a, u8 b, u8 background) {
    return over(a, is_opaque(b) ? b : background);
}

constexpr vdp_pixel plain_pixel(u8 sprite, u8 a, u8 b, u8 background) {
    return colour_of(over(sprite, plane_pixel(a, b, background)));
}

// The picture lies in shadow wherever neither plane has a high-priority cell. The highlight operator makes it one
// step brighter, the shadow operator always leaves it in shadow, and a high-priority sprite is never shaded.
constexpr vdp_pixel shaded_pixel(u8 sprite, u8 a, u8 b, u8 background) {
    const u8 planes = plane_pixel(a, b, background);
    const u8 front = over(sprite, planes) & ~layer_high_priority;
    const bool operator_in_front = front >= (nearer | highlight_operator);

    const vdp_pixel usual_light = is_high(a | b | sprite) ? 0 : vdp_pixel_shadow;
    const vdp_pixel brighter_light = is_high(a | b) ? vdp_pixel_highlight : 0;
    const vdp_pixel operated_light = front == (nearer | shadow_operator) ? vdp_pixel_shadow : brighter_light;
    return operator_in_front ? colour_of(planes) | operated_light : colour_of(front) | usual_light;
}

} // namespace

void vdp_renderline(int line, std::span<vdp_pixel, vdp_max_width> out, bool odd) {
    const vdp_pixel background = background_colour();
    if (!vdp_display_enabled()) {
        std::ranges::fill(out, background);
        return;
    }

    const auto visible = static_cast<u32>(line);
    const RasterLine raster = vdp_double_resolution()
                                  ? RasterLine{.visible = visible, .y = 2 * visible + (odd ? 1 : 0), .tall = 1}
                                  : RasterLine{.visible = visible, .y = visible, .tall = 0};
    LayerLine sprites;
    LayerLine a;
    LayerLine b;
    if (vdp_layerS || vdp_layerSp) {
        vdp_sprites(raster, sprites);
    }
    if (vdp_layerA || vdp_layerAp) {
        vdp_newlayer(raster, a, Plane::a);
    }
    if (vdp_layerW || vdp_layerWp) {
        vdp_newwindow(raster, a);
    }
    if (vdp_layerB || vdp_layerBp) {
        vdp_newlayer(raster, b, Plane::b);
    }

    if (shadow_highlight_enabled()) {
        for (int x = 0; x < vdp_max_width; ++x) {
            out[x] = shaded_pixel(sprites[x], a[x], b[x], background);
        }
    } else {
        for (int x = 0; x < vdp_max_width; ++x) {
            out[x] = plain_pixel(sprites[x], a[x], b[x], background);
        }
    }
}
