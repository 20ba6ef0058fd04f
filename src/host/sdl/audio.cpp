// The audio device on SDL, or the silent one where there is no hardware.
#include "host/clocked_audio.h"
#include "host/sdl/library.h"

#include <array>
#include <map>
#include <string_view>

namespace host {

namespace {

// SDL feeds the hardware in buffers of 20 ms.
constexpr int buffers_per_second = 50;

// Hardware that has not taken what is left by then has stalled.
constexpr std::chrono::milliseconds longest_drain{400};
constexpr std::chrono::milliseconds drain_poll_interval{5};

// Closing a device that has stalled would take until it runs again, which may be never. So it is
// left open, for the next opening at its frequency or for the program's end.
std::map<int, SDL_AudioDeviceID> stalled_devices;

void leave_open(int frequency, SDL_AudioDeviceID device) {
    // Never destroyed, since the subsystem closes every device when it stops.
    [[maybe_unused]] static const auto* const subsystem = new sdl::Subsystem(SDL_INIT_AUDIO);
    stalled_devices[frequency] = device;
}

SDL_AudioDeviceID open_default_device(int frequency) {
    if (const auto stalled = stalled_devices.extract(frequency)) {
        return stalled.mapped();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = (frequency + buffers_per_second - 1) / buffers_per_second;
    const sdl::QuietDrivers quiet;
    return SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, 0);
}

class SdlAudioDevice final : public ClockedAudioDevice {
public:
    explicit SdlAudioDevice(int frequency)
        : ClockedAudioDevice(frequency), frequency_(frequency),
          device_(audio_.running() ? open_default_device(frequency) : 0) {}

    ~SdlAudioDevice() override {
        if (!is_open()) {
            return;
        }
        if (drain()) {
            SDL_CloseAudioDevice(device_);
        } else {
            leave_open(frequency_, device_);
        }
    }

    bool is_open() const { return device_ != 0; }

private:
    std::optional<std::size_t> backlog() const override {
        return SDL_GetQueuedAudioSize(device_) / sizeof(StereoFrame);
    }

    void play(std::span<const StereoFrame> frames) override {
        SDL_QueueAudio(device_, frames.data(), frames.size_bytes());
        SDL_PauseAudioDevice(device_, SDL_FALSE);
    }

    // Waits until the hardware has taken every frame; false if it has stalled.
    bool drain() {
        // Even a device that was sent nothing must show that it runs.
        constexpr std::array<StereoFrame, 1> silence{};
        play(silence);

        const TimePoint give_up = Clock::now() + longest_drain;
        while (backlog() != 0U && Clock::now() < give_up) {
            sleep_until(Clock::now() + drain_poll_interval);
        }
        return backlog() == 0U;
    }

    sdl::Subsystem audio_{SDL_INIT_AUDIO};
    int frequency_;
    SDL_AudioDeviceID device_;
};

// SDL's own silent device keeps poor time, so ours stands in for it.
bool silence_was_asked_for() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver != nullptr && std::string_view(driver) == "dummy";
}

// The output is opened again after every reset and menu, but the user is told once.
bool told_of_silence = false;

} // namespace

std::unique_ptr<AudioDevice> open_audio_device(int frequency) {
    if (!silence_was_asked_for()) {
        auto device = std::make_unique<SdlAudioDevice>(frequency);
        if (device->is_open()) {
            return device;
        }
        if (!told_of_silence) {
            sdl::report_failure("No audio device, so the game runs in silence");
            told_of_silence = true;
        }
    }
    return std::make_unique<ClockedAudioDevice>(frequency);
}

} // namespace host
