// What tests may rely on in the demo cartridge. tests/demo holds the cartridge to it.
//
// The directions steer a bird, which stays where it is otherwise. A throws sparks, B drops a pebble, C changes the
// time of day, and Start pauses: the tune stops and the picture stands still.
#pragma once

#include "common/types.h"

#include <array>
#include <optional>
#include <span>

namespace demo {

// The picture is up and the tune has begun after so many fields.
constexpr int start_up_fields = 6;

// The bird's scarf is the only pure red on the screen, and nothing ever covers it. Colours are 0xRRGGBB, from any
// front end's palette.
constexpr bool is_scarf(u32 colour) {
    return (colour >> 16 & 0xFF) >= 0xD8 && (colour >> 8 & 0xFF) < 0x10 && (colour & 0xFF) < 0x10;
}

// The bird's position is the middle of the box around its scarf, in the console's 320 by 224 pixels.
struct Position {
    int x;
    int y;
    bool operator==(const Position&) const = default;
};

constexpr int scarf_size = 6; // the side of that box
constexpr Position bird_start{96, 88};
constexpr Position bird_top_left{22, 18};
constexpr Position bird_bottom_right{298, 192};
constexpr int bird_speed = 2; // pixels a field

// In a picture 320 pixels wide. Nothing if the scarf's colour is missing, or shows anywhere else.
std::optional<Position> find_bird(std::span<const u32> picture);

// The melody's first notes, each louder than anything that accompanies it.
struct Note {
    double hertz;
    int fields;
};

inline constexpr std::array<Note, 3> opening_notes{{{440.0, 42}, {587.3, 42}, {740.0, 56}}};

// In hertz, to the nearest semitone within four octaves.
double loudest_pitch(std::span<const s16> samples, int sample_rate);

} // namespace demo
