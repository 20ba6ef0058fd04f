#include "host/clocked_audio.h"

#include <algorithm>

namespace host {

namespace {

// Each request makes up this fraction of the distance between the clock and the hardware: enough
// to follow a crystal that is off, too little for the hardware's gulps to show.
constexpr int drift_damping = 32;

// No hardware that is running lets this much sound pile up.
constexpr std::chrono::milliseconds longest_backlog{200};

} // namespace

TimePoint AudioSchedule::completion(const AudioRequest& request, TimePoint now, std::optional<std::size_t> backlog) {
    const Duration length = play_time(request.frames.size());
    const Duration queued = play_time(backlog.value_or(0));
    const Duration usual_backlog = length + lead;
    stalled_ = queued > (stalled_ ? usual_backlog : longest_backlog);

    // After an underrun the link lies in the past, and the lost time is not made up.
    TimePoint first_frame = request.link != nullptr ? std::max(now, request.link->completion + lead) : now;
    if (backlog && !stalled_) {
        first_frame += (now + queued - first_frame) / drift_damping;
    }
    return first_frame + length - lead;
}

Duration AudioSchedule::play_time(std::size_t frames) const {
    return Duration(std::chrono::seconds(frames)) / frequency_;
}

void ClockedAudioDevice::send(AudioRequest& request) {
    request.completion = schedule_.completion(request, Clock::now(), backlog());
    if (!schedule_.hardware_stalled()) {
        play(request.frames);
    }
}

void ClockedAudioDevice::wait(const AudioRequest& request) {
    sleep_until(request.completion);
}

} // namespace host
