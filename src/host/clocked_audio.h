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
    TimePoint completion(const AudioRequest& request, TimePoint now, std::optional<std::size_t> backlog) const;

private:
    Duration play_time(std::size_t frames) const;

    int frequency_;
};

class ClockedAudioDevice : public AudioDevice {
public:
    explicit ClockedAudioDevice(int frequency) : schedule_(frequency) {}

    void send(AudioRequest& request) override;
    void wait(const AudioRequest& request) override;

private:
    virtual std::optional<std::size_t> backlog() const { return std::nullopt; }

    AudioSchedule schedule_;
};

} // namespace host
