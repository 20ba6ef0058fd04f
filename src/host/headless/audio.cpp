// The headless audio device, which keeps the pace that it is told to and can record what it is sent.
#include "host/clocked_audio.h"
#include "host/headless/control.h"

#include <condition_variable>
#include <mutex>

namespace host {

namespace {

using headless::AudioPace;

constexpr std::chrono::seconds recording_patience{10};

struct Settings {
    AudioPace pace = AudioPace::real_time;
    bool fails = false;
    int completions = 0; // allowed by `complete_audio_request` and not yet used
    bool recording = false;
    std::vector<StereoFrame> frames;
};

// The device's task and the controlling task meet here.
std::mutex mutex;
std::condition_variable changed;
// `mutex` guards these and `open_frequency` alike, so neither is read or written without it.
Settings settings;
int open_frequency = 0;

// Applies a change under the lock and wakes every waiter, so that `wait` and `recorded_audio` test
// their conditions again. The mutex is not recursive: `apply` must not call anything that locks
// it.
template <typename Change>
void change(Change apply) {
    const std::scoped_lock lock(mutex);
    apply();
    changed.notify_all();
}

class HeadlessAudioDevice : public ClockedAudioDevice {
public:
    explicit HeadlessAudioDevice(int frequency) : ClockedAudioDevice(frequency) {
        change([&] { open_frequency = frequency; });
    }

    ~HeadlessAudioDevice() override {
        change([] { open_frequency = 0; });
    }

    void send(AudioRequest& request) override {
        change([&] {
            if (settings.recording) {
                settings.frames.insert(settings.frames.end(), request.frames.begin(), request.frames.end());
            }
            if (settings.pace == AudioPace::real_time) {
                ClockedAudioDevice::send(request);
            }
        });
    }

    void wait(const AudioRequest& request) override {
        std::unique_lock lock(mutex);
        // Completions are counted, so one that comes before the wait is not lost: after two of
        // them, two held waits return at once and a third blocks. A change to another pace also
        // ends the wait.
        changed.wait(lock, [] { return settings.pace != AudioPace::held || settings.completions > 0; });
        if (settings.pace == AudioPace::held) {
            --settings.completions;
        } else if (settings.pace == AudioPace::real_time) {
            // Let go first, so that the controlling task can get in while the base class waits.
            lock.unlock();
            ClockedAudioDevice::wait(request);
        }
    }
};

bool opening_fails() {
    const std::scoped_lock lock(mutex);
    return settings.fails;
}

} // namespace

std::unique_ptr<AudioDevice> open_audio_device(int frequency) {
    // `opening_fails` has released the lock by the time the constructor takes it through `change`;
    // holding it across both would deadlock.
    return opening_fails() ? nullptr : std::make_unique<HeadlessAudioDevice>(frequency);
}

void headless::set_audio_pace(AudioPace pace) {
    change([&] { settings.pace = pace; });
}

void headless::set_audio_fails(bool fails) {
    change([&] { settings.fails = fails; });
}

void headless::complete_audio_request() {
    change([] { ++settings.completions; });
}

int headless::audio_frequency() {
    const std::scoped_lock lock(mutex);
    return open_frequency;
}

void headless::record_audio() {
    change([] { settings.recording = true; });
}

// Returns a copy and keeps the recording, so `frames` counts from its start: after a call for 100,
// the next 100 need a call for 200.
std::vector<StereoFrame> headless::recorded_audio(std::size_t frames) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, recording_patience, [&] { return settings.frames.size() >= frames; });
    return settings.frames;
}

void headless::reset_audio() {
    // This also frees a held `wait`, as the pace is real time again. `open_frequency` stays, since
    // a device may still be open.
    change([] { settings = {}; });
}

} // namespace host
