// Seeded random scenes: each renderer against its plain model, and the two against each other. Since every
// register and table takes any value here, these also show the sanitizers what a hostile cartridge can do.
#include "model.h"

#include <algorithm>
#include <random>

namespace {

class VdpRandomScenes : public VdpTest {
protected:
    // The engine gives the same numbers on every host, which the standard distributions need not.
    int below(int limit) { return static_cast<int>(random_() % limit); }

    void scramble(std::span<u8> memory) {
        for (u8& byte : memory) {
            byte = below(256);
        }
    }

    // Noise in which a good part of the pixels, and some whole patterns, are transparent.
    void random_video_ram() {
        constexpr std::array<u8, 4> kept = {0xFF, 0xF0, 0x0F, 0x00};
        for (u8& byte : vdp_vram) {
            const u32 noise = random_();
            byte = noise & kept[noise >> 30];
        }
        for (int i = 0; i < 200; ++i) {
            std::fill_n(&vdp_vram[32 * below(2048)], 32, 0);
        }
    }

    // Half the scenes have little or no window, so that plane A shows.
    void random_registers() {
        scramble(vdp_reg);
        scramble(vdp_vsram);
        vdp_reg[1] |= 0x40;
        if (below(2) == 0) {
            vdp_reg[17] = below(4);
            vdp_reg[18] = 0;
        }
    }

    // A list of `count` sprites on and around the screen, whose tops `random_y` places.
    void random_sprites(int count, int last_link, const std::function<int()>& random_y) {
        for (int number = 0; number < count; ++number) {
            const int address = (vdp_reg[5] & 0x7F) * 512 + 8 * number;
            const int link = number + 1 < count ? number + 1 : last_link;
            set_vram_word(address, 128 + random_y());
            set_vram_word(address + 2, (below(0x10000) & ~0x7F) | link);
            set_vram_word(address + 4, below(0x10000));
            set_vram_word(address + 6, 128 - 40 + below(380));
        }
    }

private:
    std::mt19937 random_;
};

TEST_F(VdpRandomScenes, RasterRendererMatchesItsModel) {
    random_video_ram();
    for (int scene = 0; scene < 3000; ++scene) {
        random_registers();
        const int line = below(vdp_max_lines);
        const bool odd = below(2) == 0;
        if (scene % 8 != 0) {
            const int y = vdp_double_resolution() ? 128 + 2 * line : line;
            const int count = 1 + below(scene % 2 == 0 ? 6 : 60);
            random_sprites(count, below(4) == 0 ? below(count) : 0, [&] { return y + 4 - below(40); });
        }
        vdp_collision = 0;
        const ModelLine expected = model_raster_line(line, odd);
        ASSERT_EQ(raster_line(line, odd), expected.pixels) << "scene " << scene;
        ASSERT_EQ(vdp_collision != 0, expected.collision) << "scene " << scene;
    }
}

TEST_F(VdpRandomScenes, CellRendererMatchesItsModelInTheMarginsToo) {
    constexpr std::array<u8, 5> window_settings = {0, 0x50, 0x51, 0x80, 0x9F};
    random_video_ram();
    for (int scene = 0; scene < 60; ++scene) {
        random_registers();
        if (scene < 25) {
            vdp_reg[17] = window_settings[scene % 5];
            vdp_reg[18] = window_settings[scene / 5];
        }
        if (scene % 8 != 0) {
            const int count = 1 + below(100);
            random_sprites(count, below(2), [&] { return below(300) - 40; });
        }
        ASSERT_TRUE(cell_frame().pixels == model_cell_frame().pixels) << "scene " << scene;
    }
}

// What both can draw: no window, shadow or interlace, valid plane sizes, planes that scroll as a whole, and few
// sprites. These have one priority, since only the raster renderer lets a low sprite hide a high one.
TEST_F(VdpRandomScenes, RenderersAgreeOnWhatBothCanDraw) {
    constexpr std::array<u8, 6> plane_sizes = {0x00, 0x01, 0x03, 0x10, 0x11, 0x30};
    random_video_ram();
    for (int scene = 0; scene < 24; ++scene) {
        random_registers();
        vdp_reg[11] = vdp_reg[17] = vdp_reg[18] = 0;
        vdp_reg[12] = scene / 6 % 2;
        vdp_reg[16] = plane_sizes[scene % 6];
        constexpr int count = 8;
        random_sprites(count, 0, [&] { return below(260) - 30; });
        for (int number = 0; number < count; ++number) {
            u8& attributes = vdp_vram[(vdp_reg[5] & 0x7F) * 512 + 8 * number + 4];
            attributes = scene < 12 ? attributes & 0x7F : attributes | 0x80;
        }

        TightFrame frame = cell_frame();
        for (int y = 0; y < 224; ++y) {
            const Line by_raster = raster_line(y);
            ASSERT_TRUE(std::equal(by_raster.begin(), by_raster.begin() + vdp_width(), frame.line(y).begin()))
                << "scene " << scene << ", line " << y;
        }
    }
}

} // namespace
