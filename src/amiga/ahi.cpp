#include "amiga/ahi.h"

#include "amiga/fragment_ring.h"
#include "amiga/timer.h"
#include "host/task.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

using host::Task;

namespace {

// From the main task to the server.
constexpr host::Signals data_written = host::signal_ctrl_d;
constexpr host::Signals quit = host::signal_ctrl_e;

// From the server to the main task.
constexpr host::Signals server_ready = host::signal_ctrl_d; // it has started, or handed a fragment back
constexpr host::Signals server_ended = host::signal_ctrl_e;

using Timer = std::unique_ptr<timer_handle, decltype(&timer_exit)>;

Timer open_timer() {
    return {timer_init(), timer_exit};
}

struct ahi_state {
    ahi_state(int rate, int frames_per_fragment, int fragments)
        : frequency(rate), ring(frames_per_fragment, fragments) {}

    const int frequency;
    Task& main_task = Task::current();
    Timer timer = open_timer(); // the main task's

    host::Semaphore semaphore; // guards the next two; nobody waits while holding it
    FragmentRing ring;
    TimeValue play_start; // of the fragment now playing

    std::unique_ptr<Task> server; // last, so that it has ended before the rest goes
};

// Null while closed.
std::unique_ptr<ahi_state> audio;

std::string ahi_task_name() {
    std::array<char, 32> name{};
    for (int number = 0;; ++number) {
        std::snprintf(name.data(), name.size(), "AudioServerTask%04d", number);
        if (!Task::exists(name.data())) {
            return name.data();
        }
    }
}

// The next full fragment; empty if the server is told to quit first.
std::span<const host::StereoFrame> await_fragment(ahi_state& state) {
    for (host::Signals signals = Task::take(quit); (signals & quit) == 0; signals = Task::wait(data_written | quit)) {
        const std::scoped_lock lock(state.semaphore);
        if (const auto frames = state.ring.next_to_play(); !frames.empty()) {
            return frames;
        }
    }
    return {};
}

// Two requests take turns, so that the device has the next fragment before it finishes the last.
void stream_fragments(ahi_state& state, host::AudioDevice& device, timer_handle* timer) {
    std::array<host::AudioRequest, 2> requests;
    const host::AudioRequest* previous = nullptr;

    for (std::size_t turn = 0;; turn ^= 1) {
        host::AudioRequest& request = requests[turn];
        request = {.frames = await_fragment(state), .link = previous};
        if (request.frames.empty()) {
            break;
        }
        device.send(request);
        if (previous != nullptr) {
            device.wait(*previous);
        }
        previous = &request;
        {
            const std::scoped_lock lock(state.semaphore);
            state.ring.advance();
            timer_gettime(timer, state.play_start);
        }
        state.main_task.signal(server_ready);
    }

    if (previous != nullptr) {
        device.wait(*previous);
    }
}

void ahi_task(ahi_state& state) {
    if (const Timer timer = open_timer()) {
        if (const auto device = host::open_audio_device(state.frequency)) {
            state.main_task.signal(server_ready);
            stream_fragments(state, *device, timer.get());
        }
    }
    state.main_task.signal(server_ended);
}

bool start_server(ahi_state& state) {
    Task::take(server_ready | server_ended);
    state.server = Task::start(ahi_task_name(), [&state] { ahi_task(state); });
    return state.server && Task::wait(server_ready | server_ended) == server_ready;
}

// The program may end anywhere, even in the middle of an instruction, and the server must have
// stopped before what it uses is destroyed.
bool close_at_exit() {
    static const bool registered = std::atexit(ahi_close) == 0;
    return registered;
}

std::size_t write_to_ring(std::span<const host::StereoFrame> frames) {
    const std::scoped_lock lock(audio->semaphore);
    return audio->ring.write(frames);
}

} // namespace

int ahi_open(int frequency, int frames_per_fragment, int fragments) {
    ahi_close();
    if (frequency < 1 || frames_per_fragment < 1 || fragments < fewest_fragments) {
        return -1;
    }
    auto state = std::make_unique<ahi_state>(frequency, frames_per_fragment, fragments);
    if (!state->timer || !close_at_exit() || !start_server(*state)) {
        return -1;
    }
    audio = std::move(state);
    return 0;
}

void ahi_close() {
    if (audio) {
        audio->server->signal(quit);
        Task::wait(server_ended);
        audio.reset();
    }
}

void ahi_play_samples(std::span<const host::StereoFrame> frames) {
    while (audio && !frames.empty()) {
        if (const std::size_t written = write_to_ring(frames); written != 0) {
            frames = frames.subspan(written);
            audio->server->signal(data_written);
        } else {
            Task::wait(server_ready);
        }
    }
}

int ahi_samples_buffered() {
    if (!audio) {
        return 0;
    }
    const std::scoped_lock lock(audio->semaphore);
    TimeValue elapsed;
    timer_gettime(audio->timer.get(), elapsed);
    timer_subtime(audio->timer.get(), elapsed, audio->play_start);
    const u64 rate = audio->frequency;
    return static_cast<int>(
        audio->ring.buffered(rate * elapsed.seconds + rate * elapsed.microseconds / microseconds_per_second));
}
