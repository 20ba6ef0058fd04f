// The whole console behind the smallest of front ends: it keeps the picture and the sound for a test to look at.
#pragma once

#include "support/files.h"
#include "vdp/vdp.h"

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

// A cartridge that the build assembled from tests/cartridges/<name>.s.
std::filesystem::path test_cartridge(const std::string& name);

// The FNV-1a hash of some values, the same on every host; for pinning pictures and sound.
template <typename Values>
u32 fingerprint(const Values& values) {
    u32 hash = 0x811C9DC5;
    for (const auto value : values) {
        for (unsigned byte = 0; byte < sizeof value; ++byte) {
            hash = (hash ^ low_byte(value >> 8 * byte)) * 0x01000193;
        }
    }
    return hash;
}

// There is one console, so only one of these may exist at a time.
class Machine {
public:
    // Switches the console on, with nothing left of earlier runs. Throws if the image does not load.
    explicit Machine(const std::filesystem::path& image);
    explicit Machine(std::span<const u8> image);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Runs that many fields with the standard interpreter, or with another loop that stops at `vel_quit`.
    void run(int fields);
    void run(int fields, const std::function<void()>& loop);

    // 320 by 240 colours, 0xRRGGBB, each line with the palette that it was drawn with.
    std::vector<u32> picture = std::vector<u32>(vdp_max_width * vdp_max_lines);

    // Every sample since the start.
    std::vector<s16> left;
    std::vector<s16> right;

    bool draw = true;
    std::function<void(int line)> on_line; // with what `ui_line` is given
    std::function<void()> on_field;

private:
    friend void ui_endfield();
    void switch_on(const std::filesystem::path& image);

    int fields_left_ = 0;
};
