/*
 * Runs named bodies on threads of their own and lets each task sleep until it is signalled.
 * `signal` sets bits under the task's mutex and wakes it, and `wait` takes the wanted bits or
 * sleeps for them. `start` lists the name before the thread exists, and the thread strikes it off
 * when its body returns, which is what `exists` goes by. The main task is a static object without
 * a thread, and its waiting also gives the back end time to work.
 */
#include "host/task.h"

#include "host/backend.h"

#include <set>
#include <system_error>

namespace host {

namespace {

class NameList {
public:
    void add(const std::string& name) {
        const std::scoped_lock lock(mutex_);
        names_.insert(name);
    }

    void remove(const std::string& name) {
        const std::scoped_lock lock(mutex_);
        // Erasing by iterator removes one entry; erasing by name would also strike off other tasks
        // of that name. The name must be in the list.
        names_.erase(names_.find(name));
    }

    bool contains(std::string_view name) {
        const std::scoped_lock lock(mutex_);
        return names_.contains(name);
    }

private:
    std::mutex mutex_;
    std::multiset<std::string, std::less<>> names_;
};

NameList running_tasks;

// Null on the main task. A plain pointer, because exit handlers still use it.
thread_local Task* started_task = nullptr;

// An absent time means no limit, so the other one wins; two absent times give none.
std::optional<TimePoint> earlier(std::optional<TimePoint> first, std::optional<TimePoint> second) {
    return !first || (second && *second < *first) ? second : first;
}

} // namespace

Task Task::main_;

std::unique_ptr<Task> Task::start(const std::string& name, std::function<void()> body) {
    std::unique_ptr<Task> task(new Task);
    // Listed first, or a short body could try to remove its name before it was there.
    running_tasks.add(name);
    try {
        task->thread_ = std::thread([self = task.get(), name, body = std::move(body)] {
            started_task = self;
            body();
            running_tasks.remove(name);
        });
    } catch (const std::system_error&) {
        running_tasks.remove(name);
        return nullptr;
    }
    return task;
}

bool Task::exists(std::string_view name) {
    return running_tasks.contains(name);
}

Task& Task::current() {
    return started_task != nullptr ? *started_task : main_;
}

Signals Task::take(Signals wanted) {
    Task& self = current();
    const std::scoped_lock lock(self.mutex_);
    const Signals taken = self.signals_ & wanted;
    self.signals_ &= ~wanted;
    return taken;
}

Signals Task::wait(Signals wanted, std::optional<TimePoint> deadline) {
    Task& self = current();
    for (;;) {
        const Signals taken = take(wanted);
        if (taken != 0 || (deadline && Clock::now() >= *deadline)) {
            // A sleep may also end because the back end's time has come. The loop then finds no
            // signal, calls `idle` again, and sleeps on towards the caller's own deadline.
            return taken;
        }
        // Only the main task may touch the window, so its spare time goes to the back end.
        self.sleep(wanted, &self == &main_ ? earlier(deadline, backend::idle()) : deadline);
    }
}

Task::~Task() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void Task::signal(Signals signals) {
    // Under the lock, a signal cannot fall between the sleeper's test and its wait and so be
    // missed. One wake-up is enough, since only the task itself sleeps here.
    const std::scoped_lock lock(mutex_);
    signals_ |= signals;
    signalled_.notify_one();
}

void Task::sleep(Signals wanted, std::optional<TimePoint> deadline) {
    std::unique_lock lock(mutex_);
    const auto is_signalled = [&] { return (signals_ & wanted) != 0; };
    if (deadline) {
        signalled_.wait_until(lock, *deadline, is_signalled);
    } else {
        signalled_.wait(lock, is_signalled);
    }
}

} // namespace host
