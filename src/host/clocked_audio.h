// An audio device whose requests complete by the clock. On its own it is the silent device; a real
// one builds on it, because hardware takes its samples in gulps that would make the game stutter.
#pragma once

#include "host/audio.h"

#include <cstddef>
#include <optional>

namespace host {

// Works out when requests complete. It never reads the clock: it is told the time.
class AudioSchedule {
public:
    // A request completes this long before its last frame is played: the margin for a late wake-up.
    static constexpr std::chrono::milliseconds lead{25};

    explicit AudioSchedule(int frequency) : frequency_(frequency) {}

    // `backlog` is how many earlier frames the hardware has yet to take, if there is hardware.
    TimePoint completion(const AudioRequest& request, TimePoint now, std::optional<std::size_t> backlog);

    // Whether the hardware had stopped taking frames when that request came. It must then not be
    // given them: the game goes on by the clock alone, and the sound does not lag afterwards.
    bool hardware_stalled() const { return stalled_; }

private:
    Duration play_time(std::size_t frames) const;

    int frequency_;
    bool stalled_ = false;
};

class ClockedAudioDevice : public AudioDevice {
public:
    explicit ClockedAudioDevice(int frequency) : schedule_(frequency) {}

    void send(AudioRequest& request) override;
    void wait(const AudioRequest& request) override;

private:
    // The hardware, for a device that has any.
    virtual std::optional<std::size_t> backlog() const { return std::nullopt; }
    virtual void play(std::span<const StereoFrame> /*frames*/) {}

    AudioSchedule schedule_;
};

} // namespace host
