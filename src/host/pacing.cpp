#include "host/pacing.h"

#include <algorithm>

namespace host {

namespace {

using namespace std::chrono_literals;

// More pictures than this without a wait, and nothing is pacing the program. One missed wait is
// only a hiccup.
constexpr int longest_paced_run = 4;

// A shorter hold would be overshot while the next field is emulated; a longer one than a PAL field
// is the echo of a pause.
constexpr Duration shortest_hold = 4ms;
constexpr Duration longest_hold = 22ms;

// An unpaced program gives a twentieth of its time to the display, but is never seen to stand still.
constexpr int unpaced_time_share = 20;
constexpr Duration longest_unpaced_gap = 100ms;

} // namespace

std::optional<TimePoint> PicturePacer::schedule(TimePoint now) {
    // However the pictures are grouped in twos, every other one is a steady beat.
    const TimePoint even = last_arrival_ + (now - arrival_before_last_) / 2;
    arrival_before_last_ = last_arrival_;
    last_arrival_ = now;

    if (paced_pictures_left_ == 0) {
        return now >= next_unpaced_picture_ ? std::optional(now) : std::nullopt;
    }
    --paced_pictures_left_;
    return even - now < shortest_hold ? now : std::min(even, now + longest_hold);
}

void PicturePacer::note_waiting() {
    paced_pictures_left_ = longest_paced_run;
}

void PicturePacer::note_shown(TimePoint start, TimePoint end) {
    const Duration affordable_gap = std::min((end - start) * unpaced_time_share, longest_unpaced_gap);
    next_unpaced_picture_ = start + std::max(refresh_period_, affordable_gap);
}

TimePoint BlankClock::next_blank(TimePoint now) {
    last_blank_ = std::max(last_blank_ + refresh_period_, now);
    return last_blank_;
}

} // namespace host
