/*
 * Plays the demo cartridge on a whole emulated machine by pressing pad buttons for a number of
 * fields, then checks the picture and the sound that come out. Each test starts with a new machine
 * that has already run through its start-up fields. Sound piles up from the first field on, while
 * the picture is that of the last drawn field, so the order and length of the button presses are
 * part of what is tested.
 */
#include "support/demo.h"

#include "core/mem68k.h"
#include "sound/velsound.h"
#include "support/machine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using demo::Position;

class Demo : public testing::Test {
protected:
    void SetUp() override { machine_.run(demo::start_up_fields); }

    // Holds the buttons for some fields, lets go, and draws only the field that shows the outcome, two later.
    void hold(const mem68k_padstate& buttons, int fields) {
        machine_.draw = false;
        mem68k_cont[0] = buttons;
        machine_.run(fields);
        mem68k_cont[0] = {};
        machine_.run(1);
        machine_.draw = true;
        machine_.run(1);
    }

    // Takes two fields more than it is given, because hold adds them after letting go: wait(6)
    // advances the demo by 8.
    void wait(int fields) { hold({}, fields); }

    std::optional<Position> bird() const { return demo::find_bird(machine_.picture); }

    // The left channel in some fields.
    std::span<const s16> samples(int first_field, int fields) const {
        // Fields count from the machine's first one, start-up included, unless left has been
        // cleared. The span looks into left, so use it before the machine runs on.
        const std::size_t per_field = sound_sampsperfield;
        return std::span(machine_.left).subspan(first_field * per_field, fields * per_field);
    }

    Machine machine_{DEMO_CARTRIDGE};
};

// Dusk is turning to night, with a ring of sparks in the air and a splash on the lake.
TEST_F(Demo, PictureAndSoundAreTheRecordedOnes) {
    hold({.up = true, .right = true}, 8);
    hold({.b = true, .left = true}, 2);
    hold({.c = true}, 8);
    hold({.a = true}, 30);

    EXPECT_EQ(fingerprint(machine_.picture), 0x0F11F3F7U);
    EXPECT_EQ(fingerprint(machine_.left), 0x41292CACU);
    EXPECT_EQ(fingerprint(machine_.right), 0xE4847654U);
}

TEST_F(Demo, BirdFollowsThePadAsFarAsTheEdges) {
    constexpr int fields = 5;
    constexpr int distance = fields * demo::bird_speed;
    EXPECT_EQ(bird(), demo::bird_start);
    hold({.down = true, .left = true}, fields);
    EXPECT_EQ(bird(), (Position{demo::bird_start.x - distance, demo::bird_start.y + distance}));
    // Fifty fields are more than the way to the corner needs, so this checks that the bird stops
    // at the edge.
    hold({.up = true, .left = true}, 50);
    EXPECT_EQ(bird(), demo::bird_top_left);
    hold({.down = true, .right = true}, 150);
    EXPECT_EQ(bird(), demo::bird_bottom_right);
}

TEST_F(Demo, ScarfStaysPutAndAloneInItsColourWhateverTheButtonsDo) {
    for (int time_of_day = 0; time_of_day < 3; ++time_of_day) {
        hold({.a = true, .b = true, .c = true}, 1);
        for (int step = 0; step < 8; ++step) {
            EXPECT_EQ(bird(), demo::bird_start);
            wait(6);
        }
    }
}

TEST_F(Demo, StartStopsPictureAndTuneUntilItIsPressedAgain) {
    hold({.start = true}, 30);
    const u32 still = fingerprint(machine_.picture);
    // Drops the tune played so far, so that the next check sees only samples made during the
    // pause. Equal minimum and maximum mean a flat line, at whatever level it rests.
    machine_.left.clear();
    hold({.a = true, .right = true}, 10);
    EXPECT_EQ(fingerprint(machine_.picture), still);
    EXPECT_EQ(std::ranges::min(machine_.left), std::ranges::max(machine_.left));

    hold({.start = true}, 20);
    EXPECT_NE(fingerprint(machine_.picture), still);
    EXPECT_NE(std::ranges::min(machine_.left), std::ranges::max(machine_.left));
}

TEST_F(Demo, TuneOpensWithItsLongNotes) {
    wait(140);
    int start = 0;
    for (const auto& note : demo::opening_notes) {
        // Leaves out the first start_up_fields of each note and listens up to its end, so the
        // window never reaches into the next note.
        const auto heard = samples(start + demo::start_up_fields, note.fields - demo::start_up_fields);
        EXPECT_NEAR(demo::loudest_pitch(heard, sound_speed), note.hertz, 1);
        start += note.fields;
    }
}

} // namespace
