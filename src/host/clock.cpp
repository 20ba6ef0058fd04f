/*
 * Sleeping is a task wait for no signals, with a deadline.
 */
#include "host/clock.h"

#include "host/task.h"

namespace host {

void sleep_until(TimePoint time) {
    Task::wait(Signals{}, time);
}

} // namespace host
