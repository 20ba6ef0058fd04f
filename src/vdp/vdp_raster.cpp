// The raster renderer's compositor. Its functions are plain choices between bytes, so that the compiler can run
// the loop over a line on many pixels at once.
#include "vdp/vdp_raster.h"

#include <algorithm>

namespace {

constexpr bool is_high(u8 pixel) {
    return (pixel & layer_high_priority) != 0;
}

constexpr vdp_pixel colour_of(u8 pixel) {
    return pixel & vdp_pixel_colour;
}

// Whether a layer's pixel hides what the layers behind it show: it must be opaque, and of no lower priority.
constexpr bool covers(u8 front, u8 back) {
    const u8 rank = front % palette_size != 0 ? front | vdp_pixel_colour : 0;
    return static_cast<s8>(rank) > static_cast<s8>(back & layer_high_priority);
}

constexpr u8 over(u8 front, u8 back) {
    return covers(front, back) ? front : back;
}

constexpr vdp_pixel plain_pixel(u8 sprite, u8 a, u8 b, u8 background) {
    return colour_of(over(sprite, over(a, over(b, background))));
}

// The picture lies in shadow wherever neither plane has a high-priority cell. The highlight operator makes it one
// step brighter, the shadow operator always leaves it in shadow, and a high-priority sprite is never shaded.
constexpr vdp_pixel shaded_pixel(u8 sprite, u8 a, u8 b, u8 background) {
    const u8 planes = over(a, over(b, background));
    const u8 front = covers(sprite, planes) ? sprite : 0;
    const bool lit = is_high(a | b);

    const bool shows_sprite = front != 0 && colour_of(front) < highlight_operator;
    const vdp_pixel colour = colour_of(shows_sprite ? front : planes);

    const vdp_pixel ordinary = is_high(a | b | front) ? 0 : vdp_pixel_shadow;
    const vdp_pixel brightened = lit ? vdp_pixel_highlight : 0;
    const vdp_pixel unless_shadowed = colour_of(front) == highlight_operator ? brightened : ordinary;
    return colour | (colour_of(front) == shadow_operator ? vdp_pixel_shadow : unless_shadowed);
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
