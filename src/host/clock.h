// The host's clock, which never jumps, and sleeping by it.
#pragma once

#include <chrono>

namespace host {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

// Never returns early. While the main task sleeps, a picture that was held back is shown on time.
void sleep_until(TimePoint time);

} // namespace host
