// The sound module's audio output, on the audio server.
#include "amiga/ahi.h"
#include "amiga/cli-amiga.h"
#include "sound/soundp.h"
#include "sound/velsound.h"
#include "z80/cpuz80.h"

#include <algorithm>
#include <array>

namespace {

// After this many low readings in a row the queue is reported as filled, so that automatic frame
// skip still draws a field now and then on a host that cannot keep up.
constexpr int most_low_readings = 9;

int skipped = 0;

bool output_enabled() {
    return cli_amiga.speedtest == SpeedTest::none && (cpuz80_on || sound_fm || sound_psg);
}

} // namespace

int soundp_start() {
    if (output_enabled()) {
        // A game without sound is better than none, so a server that does not start is no failure.
        ahi_open(sound_speed, fields_per_fragment * sound_sampsperfield, sound_maxfields / fields_per_fragment);
        skipped = 0;
    }
    return 0;
}

void soundp_stop() {
    if (output_enabled()) {
        ahi_close();
    }
}

int soundp_samplesbuffered() {
    if (!output_enabled()) {
        return sound_threshold;
    }
    const int queued = ahi_samples_buffered();
    if (queued < sound_threshold && skipped < most_low_readings) {
        ++skipped;
        return queued;
    }
    skipped = 0;
    return std::max(queued, sound_threshold);
}

void soundp_output(std::span<const s16> left, std::span<const s16> right) {
    if (!output_enabled()) {
        return;
    }
    static std::array<host::StereoFrame, sound_field_capacity> frames;
    std::transform(left.begin(), left.end(), right.begin(), frames.begin(), [](s16 l, s16 r) {
        return host::StereoFrame{l, r};
    });
    ahi_play_samples(std::span(frames).first(left.size()));
}
