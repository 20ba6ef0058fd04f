#include "sound/velsound.h"

#include "common/ui.h"
#include "sound/fm.h"
#include "sound/sn76496.h"
#include "sound/soundp.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <span>

bool sound_on = true;
bool sound_fm = true;
bool sound_psg = true;
int sound_speed = 22050;
int sound_minfields = 6;
int sound_maxfields = 12;

int sound_sampsperfield;
int sound_threshold;
int sound_feedback;
std::array<std::array<s16, sound_field_capacity>, 2> sound_soundbuf;

namespace {

constexpr int fm_clock_divider = 7;
constexpr int psg_clock_divider = 15;

// The PSG's samples are never negative; this one is mixed in as 0.
constexpr s16 psg_centre = 16384;

// A one-pole low-pass filter, with weights in 1/65536.
class LowPass {
public:
    s16 operator()(s32 input) {
        output_ = (output_ * previous_weight + input * input_weight) >> 16;
        return static_cast<s16>(output_);
    }

private:
    static constexpr s32 previous_weight = sound_filter * 65536 / 100;
    static constexpr s32 input_weight = 65536 - previous_weight;

    s32 output_ = 0;
};

bool sound_active; // the audio output is open

// They run on across resets, so that the output never jumps.
LowPass ll;
LowPass rr;

std::array<s16, sound_field_capacity> psg_samples;

// The FM chip gets three quarters of the output's range and the PSG one, so their sum cannot clip.
s32 mix(s16 fm, s16 psg) {
    return (3 * fm >> 2) + ((psg - psg_centre) >> 1);
}

void produce(std::span<s16> left, std::span<s16> right) {
    if (sound_fm) {
        YM2612UpdateOne(left, right);
    } else {
        std::fill(left.begin(), left.end(), 0);
        std::fill(right.begin(), right.end(), 0);
    }

    const auto psg = std::span(psg_samples).first(left.size());
    if (sound_psg) {
        SN76496Update(psg);
    } else if (sound_fm) {
        std::fill(psg.begin(), psg.end(), psg_centre);
    } else {
        return;
    }

    for (std::size_t i = 0; i < psg.size(); ++i) {
        left[i] = ll(mix(left[i], psg[i]));
        right[i] = rr(mix(right[i], psg[i]));
    }
}

int start_for_region() {
    sound_sampsperfield = sound_speed / vdp_framerate;
    sound_threshold = sound_sampsperfield * sound_minfields;
    if (sound_start() != 0) {
        return -1;
    }
    if (YM2612Init(vdp_clock / fm_clock_divider, sound_speed) != 0) {
        sound_stop();
        return 1;
    }
    SN76496Init(vdp_clock / psg_clock_divider, 0, sound_speed);
    return 0;
}

} // namespace

int sound_init() {
    ll = rr = {};
    return start_for_region();
}

int sound_reset() {
    sound_stop();
    YM2612Shutdown();
    return start_for_region();
}

int sound_start() {
    sound_stop();
    if (soundp_start() != 0) {
        return -1;
    }
    sound_active = true;
    return 0;
}

void sound_stop() {
    if (sound_active) {
        soundp_stop();
        sound_active = false;
    }
}

// Nothing needs preparing: each line finds its own place in the buffer.
void sound_startfield() {}

void sound_line() {
    // A switch from PAL to NTSC can leave the line number beyond the shorter field.
    if (vdp_line >= vdp_totlines) {
        return;
    }
    const int start = vdp_line * sound_sampsperfield / vdp_totlines;
    const int end = (vdp_line + 1) * sound_sampsperfield / vdp_totlines;
    if (end > start) {
        auto& [left, right] = sound_soundbuf;
        produce(std::span(left).subspan(start, end - start), std::span(right).subspan(start, end - start));
    }
}

void sound_endfield() {
    if (!sound_on) {
        sound_feedback = 0;
        return;
    }
    const int queued = soundp_samplesbuffered();
    if (queued == -1) {
        ui_err("Failed to read pending bytes in output sound buffer");
    }
    sound_feedback = queued < sound_threshold ? -1 : 0;

    const auto& [left, right] = sound_soundbuf;
    soundp_output(std::span(left).first(sound_sampsperfield), std::span(right).first(sound_sampsperfield));
}

void sound_ym2612store(unsigned port, u8 value) {
    YM2612Write(port, value);
}

u8 sound_ym2612fetch(unsigned port) {
    return YM2612Read(port);
}

void sound_sn76496store(u8 value) {
    SN76496Write(value);
}

void sound_velreset() {
    YM2612ResetChip();
}
