// The system timer: reading the time, subtracting times, and sleeping.
// Every operation does nothing when it is given no handle.
#pragma once

#include "common/types.h"

constexpr s32 microseconds_per_second = 1'000'000;

struct TimeValue {
    u32 seconds = 0;
    u32 microseconds = 0;
};

// Belongs to the task that made it.
struct timer_handle;

// Null on failure.
timer_handle* timer_init();
void timer_exit(timer_handle* handle);

void timer_gettime(timer_handle* handle, TimeValue& time);

// dest -= src
void timer_subtime(timer_handle* handle, TimeValue& dest, const TimeValue& src);

// Sleeps for at least the given time.
void timer_usleep(timer_handle* handle, s32 microseconds);
