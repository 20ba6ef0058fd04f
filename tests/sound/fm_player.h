// Plays the YM2612 through its ports, as a game's sound driver would.
#pragma once

#include "sound/fm.h"
#include "sound/measure.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

struct Stereo {
    Samples left;
    Samples right;

    bool operator==(const Stereo&) const = default;
};

class FmPlayer : public testing::Test {
protected:
    static constexpr int clock = 7670442;

    // Sets of operators: operator n is bit n - 1, as in the upper half of the key register.
    static constexpr unsigned op1 = 1, op2 = 2, op3 = 4, op4 = 8, all_operators = 15;

    FmPlayer() { power_on(); }
    ~FmPlayer() override { YM2612Shutdown(); }

    static void power_on(int rate = sample_rate) {
        YM2612Shutdown();
        YM2612Init(clock, rate);
    }

    // The addresses of the second three channels start at 0x100.
    static void write(unsigned address, unsigned value) {
        const unsigned port = address < 0x100 ? 0 : 2;
        YM2612Write(port, address);
        YM2612Write(port + 1, value);
    }

    static void write_channel(unsigned channel, unsigned address, unsigned value) {
        write(channel / 3 * 0x100 + address + channel % 3, value);
    }

    static void write_operators(unsigned channel, unsigned operators, unsigned address, unsigned value) {
        constexpr std::array<unsigned, 4> offsets = {0x0, 0x8, 0x4, 0xC};
        for (unsigned n = 0; n < offsets.size(); ++n) {
            if (bit(operators, n)) {
                write_channel(channel, address + offsets[n], value);
            }
        }
    }

    static void tune(unsigned channel, unsigned block, unsigned fnumber) {
        write_channel(channel, 0xA4, block << 3 | fnumber >> 8);
        write_channel(channel, 0xA0, fnumber & 0xFF);
    }

    static void key(unsigned channel, unsigned operators) {
        write(0x28, operators << 4 | channel / 3 * 4 | channel % 3);
    }

    // Four plain sine waves of 440 Hz at full level, which start at once and hold until they are keyed off.
    static void set_up_organ(unsigned channel) {
        write_operators(channel, all_operators, 0x30, 1);
        write_operators(channel, all_operators, 0x50, 0x1F);
        write_operators(channel, all_operators, 0x80, 0x0F);
        write_channel(channel, 0xB0, 7);
        tune(channel, 4, 1083);
    }

    static Stereo play(std::size_t count) {
        Stereo sound{Samples(count), Samples(count)};
        YM2612UpdateOne(sound.left, sound.right);
        return sound;
    }

    // A write to any register, with enough key writes and loud operators among them to make plenty of sound.
    static void write_at_random(std::mt19937& random) {
        const unsigned address = random() % 8 == 0 ? 0x28 : random() % 0x200;
        const bool loud_level = (address & 0xF0) == 0x40 && random() % 4 != 0;
        write(address, random() % (loud_level ? 0x20 : 0x100));
    }
};
