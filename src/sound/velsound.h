// The sound module: owns the sound settings, passes port accesses on to the two chips, mixes their
// samples line by line and hands each finished field to the audio output.
#pragma once

#include "common/types.h"

#include <array>

// The range of `sound_speed`. The highest rate fills the buffer with a PAL field. A field is a whole
// number of samples, so below the lowest the rounding would change a game's speed noticeably.
constexpr int sound_speed_lowest = 4000;
constexpr int sound_speed_highest = 44100;

// The most samples that a field can have.
constexpr int sound_field_capacity = sound_speed_highest / 50;

// The settings, final before `sound_init`.
extern bool sound_on;       // false when both chips are off: no field reaches the audio output
extern bool sound_fm;       // the YM2612 is heard
extern bool sound_psg;      // the SN76496 is heard
extern int sound_speed;     // samples a second
extern int sound_minfields; // fields that the audio queue should hold
extern int sound_maxfields; // fields that the audio queue may hold

// The weight of the previous sample in the output's low-pass filter, in percent.
constexpr int sound_filter = 50;

// Both stay as the last start or reset made them, whatever region is chosen after it.
extern int sound_sampsperfield;
extern int sound_threshold; // the audio queue is running low below this many samples

// -1 if the audio queue was running low when the last field ended, else 0.
extern int sound_feedback;

// The field's samples: left, then right.
extern std::array<std::array<s16, sound_field_capacity>, 2> sound_soundbuf;

// Opens the audio output and makes both chips for the region that the VDP has now. Returns 0, -1 if
// the output does not open, or 1 if the chips exist already: from the second time on, use `sound_reset`.
int sound_init();
int sound_reset();

// Opens the audio output afresh and returns 0 or -1; closes it. The chips keep their state.
int sound_start();
void sound_stop();

void sound_startfield();
void sound_line(); // produces the samples of `vdp_line`
void sound_endfield();

// The chips' ports as both processors see them; the YM2612 has ports 0 to 3.
void sound_ym2612store(unsigned port, u8 value);
u8 sound_ym2612fetch(unsigned port);
void sound_sn76496store(u8 value);

// The Z80's reset line resets the YM2612 too.
void sound_velreset();
