/*
 * Checks the timer's arithmetic, its sleep against its own clock, and its calls with a null
 * handle.
 */
#include "amiga/timer.h"

#include <gtest/gtest.h>

namespace {

s64 total(const TimeValue& time) {
    return s64{time.seconds} * microseconds_per_second + time.microseconds;
}

TEST(Timer, SubtractsWithABorrowAndSleepsAtLeastAsLongAsAsked) {
    timer_handle* timer = timer_init();
    TimeValue difference{5, 100};
    // 100 - 999'900 is negative, so a second is borrowed: 1'000'100 - 999'900 = 200, and 5 - 1 - 2
    // = 2.
    timer_subtime(timer, difference, {2, 999'900});
    EXPECT_EQ(difference.seconds, 2U);
    EXPECT_EQ(difference.microseconds, 200U);

    TimeValue before;
    TimeValue after;
    timer_gettime(timer, before);
    timer_usleep(timer, -1);
    timer_usleep(timer, 20'000);
    timer_gettime(timer, after);
    EXPECT_GE(total(after) - total(before), 20'000);
    timer_exit(timer);
}

TEST(Timer, DoesNothingWithoutAHandle) {
    TimeValue time{5, 100};
    timer_gettime(nullptr, time);
    timer_subtime(nullptr, time, {1, 1});
    // This is over half an hour, so a call that did sleep would be noticed.
    timer_usleep(nullptr, 2'000'000'000);
    timer_exit(nullptr);
    EXPECT_EQ(total(time), 5'000'100);
}

} // namespace
