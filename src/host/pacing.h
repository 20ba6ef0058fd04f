// When pictures reach the display. Nothing here reads the clock: it is told the time.
#pragma once

#include "host/clock.h"

#include <optional>

namespace host {

// The audio output releases the emulation two fields at a time, so pictures come in pairs; this
// puts the second of a pair half-way to the next. A program that never waits has its pictures
// thinned out instead, so that showing them does not slow it.
class PicturePacer {
public:
    explicit PicturePacer(Duration refresh_period) : refresh_period_(refresh_period) {}

    // When to show a picture that was finished at `now`; nothing if it is to be dropped.
    std::optional<TimePoint> schedule(TimePoint now);

    void note_waiting();
    void note_shown(TimePoint start, TimePoint end);

private:
    Duration refresh_period_;
    int paced_pictures_left_ = 0; // until the program, unless it waits again, counts as unpaced
    TimePoint last_arrival_;
    TimePoint arrival_before_last_;
    TimePoint next_unpaced_picture_;
};

// A vertical blank by the clock. Where the display has a real one, that has been waited for
// already and this adds nothing.
class BlankClock {
public:
    explicit BlankClock(Duration refresh_period) : refresh_period_(refresh_period) {}

    // Until when a wait that begins at `now` lasts.
    TimePoint next_blank(TimePoint now);

private:
    Duration refresh_period_;
    TimePoint last_blank_;
};

constexpr Duration period_of(int rate) {
    return Duration(std::chrono::seconds(1)) / rate;
}

} // namespace host
