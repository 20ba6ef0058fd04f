/*
 * Tests the signals that tasks send each other and the names they are found by. The first test has
 * the main task signal itself and take the signals again, with and without a deadline. The second
 * starts another task, and the two wake each other in turn.
 */
#include "host/task.h"

#include <gtest/gtest.h>

namespace {

using namespace host;
using namespace std::chrono_literals;

TEST(Task, SignalsStaySetUntilTakenAndOnlyWantedOnesAreTaken) {
    Task::current().signal(signal_ctrl_d | signal_ctrl_e);
    Task::current().signal(signal_ctrl_d);

    // Signals are bits, so sending the same one twice leaves nothing for a second take.
    EXPECT_EQ(Task::wait(signal_ctrl_d), signal_ctrl_d);
    EXPECT_EQ(Task::take(signal_ctrl_d), 0U);

    const TimePoint deadline = Clock::now() + 5ms;
    EXPECT_EQ(Task::wait(signal_ctrl_d, deadline), 0U);
    EXPECT_GE(Clock::now(), deadline);

    EXPECT_EQ(Task::take(signal_ctrl_d | signal_ctrl_e), signal_ctrl_e);
}

TEST(Task, HasItsOwnSignalsAndItsNameUntilItEnds) {
    Task& main_task = Task::current();
    Signals received = 0;
    auto task = Task::start("Echo", [&] {
        received = Task::wait(signal_ctrl_d | signal_ctrl_e);
        main_task.signal(signal_ctrl_d);
    });
    EXPECT_TRUE(Task::exists("Echo"));
    EXPECT_FALSE(Task::exists("Echo2"));

    task->signal(signal_ctrl_e);
    EXPECT_EQ(Task::wait(signal_ctrl_d | signal_ctrl_e), signal_ctrl_d);
    // Can be read without a lock, since the task stores it before it sends the signal awaited
    // above.
    EXPECT_EQ(received, signal_ctrl_e);

    task.reset();
    EXPECT_FALSE(Task::exists("Echo"));
}

} // namespace
