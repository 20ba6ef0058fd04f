#include "host/clocked_audio.h"

#include <algorithm>

namespace host {

namespace {

// Each request makes up this fraction of the distance between the clock and the hardware: enough
// to follow a crystal that is off, too little for the hardware's gulps to show.
constexpr int drift_damping = 32;

} // namespace

TimePoint AudioSchedule::completion(const AudioRequest& request, TimePoint now,
                                    std::optional<std::size_t> backlog) const {
    // After an underrun the link lies in the past, and the lost time is not made up.
    TimePoint first_frame = request.link != nullptr ? std::max(now, request.link->completion + lead) : now;
    if (backlog) {
        first_frame += (now + play_time(*backlog) - first_frame) / drift_damping;
    }
    return first_frame + play_time(request.frames.size()) - lead;
}

Duration AudioSchedule::play_time(std::size_t frames) const {
    return Duration(std::chrono::seconds(frames)) / frequency_;
}

void ClockedAudioDevice::send(AudioRequest& request) {
    request.completion = schedule_.completion(request, Clock::now(), backlog());
}

void ClockedAudioDevice::wait(const AudioRequest& request) {
    sleep_until(request.completion);
}

} // namespace host
