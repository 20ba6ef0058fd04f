// Named tasks that wake each other with signals, and the semaphore that guards what they share.
#pragma once

#include "common/types.h"
#include "host/clock.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace host {

using Semaphore = std::mutex;

// A set of signals. A signal stays set until its task takes it; setting it twice is setting it once.
using Signals = u32;
constexpr Signals signal_ctrl_d = 1U << 13;
constexpr Signals signal_ctrl_e = 1U << 14;

class Task {
public:
    // Runs `body` beside the caller; null if no task can be made.
    static std::unique_ptr<Task> start(const std::string& name, std::function<void()> body);

    // Whether a task of this name has been started and has not ended.
    static bool exists(std::string_view name);

    // The calling task: the main task, unless `start` made it.
    static Task& current();

    // These two act on the calling task. Both clear those of `wanted` that are set, and return them;
    // `wait` first sleeps until there is one, or until the deadline.
    static Signals take(Signals wanted);
    static Signals wait(Signals wanted, std::optional<TimePoint> deadline = {});

    // Waits until the task has ended.
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    void signal(Signals signals);

private:
    Task() = default;

    void sleep(Signals wanted, std::optional<TimePoint> deadline);

    static Task main_;

    std::mutex mutex_;
    std::condition_variable signalled_;
    Signals signals_ = 0;
    std::thread thread_;
};

} // namespace host
