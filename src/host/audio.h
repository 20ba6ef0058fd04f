// The audio device: it plays write requests of 16-bit stereo frames, one linked to the other.
#pragma once

#include "common/types.h"
#include "host/clock.h"

#include <memory>
#include <span>

namespace host {

struct StereoFrame {
    s16 left;
    s16 right;

    bool operator==(const StereoFrame&) const = default;
};

struct AudioRequest {
    std::span<const StereoFrame> frames; // to be left alone until the request is complete
    const AudioRequest* link = nullptr;  // the request that this one follows without a gap
    TimePoint completion = {};           // set by the device
};

// For one task only. Destroying it lets what was sent play out, unless the hardware has stalled.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a request without waiting for it.
    virtual void send(AudioRequest& request) = 0;

    // Returns when the device has finished with a request.
    virtual void wait(const AudioRequest& request) = 0;
};

// Null on failure. A host without sound hardware does not fail: its device takes the frames at
// the same pace, in silence.
std::unique_ptr<AudioDevice> open_audio_device(int frequency);

} // namespace host
