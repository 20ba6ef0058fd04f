#include "host/clocked_audio.h"
#include "host/sdl/library.h"

#include <string_view>

namespace host {

namespace {

// SDL feeds the hardware in buffers of 20 ms.
constexpr int buffers_per_second = 50;

SDL_AudioDeviceID open_default_device(int frequency) {
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = (frequency + buffers_per_second - 1) / buffers_per_second;
    const sdl::QuietDrivers quiet;
    return SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, 0);
}

class SdlAudioDevice : public ClockedAudioDevice {
public:
    explicit SdlAudioDevice(int frequency)
        : ClockedAudioDevice(frequency), device_(audio_.running() ? open_default_device(frequency) : 0) {}

    ~SdlAudioDevice() override {
        if (is_open()) {
            sleep_until(silent_from_);
            SDL_CloseAudioDevice(device_);
        }
    }

    bool is_open() const { return device_ != 0; }

    void send(AudioRequest& request) override {
        ClockedAudioDevice::send(request);
        silent_from_ = request.completion + AudioSchedule::lead;
        SDL_QueueAudio(device_, request.frames.data(), request.frames.size_bytes());
        SDL_PauseAudioDevice(device_, SDL_FALSE);
    }

private:
    std::optional<std::size_t> backlog() const override {
        return SDL_GetQueuedAudioSize(device_) / sizeof(StereoFrame);
    }

    sdl::Subsystem audio_{SDL_INIT_AUDIO};
    SDL_AudioDeviceID device_;
    TimePoint silent_from_;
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
