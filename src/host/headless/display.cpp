// The headless screen: its pictures go to `desktop`, and its keys come from there.
#include "host/backend.h"
#include "host/headless/control.h"
#include "host/pacing.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace host {

using headless::desktop;

headless::Desktop& headless::desktop = *new headless::Desktop;

namespace {

void call_if_set(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

class HeadlessDisplay : public Display {
public:
    // The padding is read once, so a later change to `row_padding` affects only the next screen
    // and the row length never shifts under an open one.
    explicit HeadlessDisplay(const ScreenMode& mode) : mode_(mode), pixels_per_row_(mode.width + desktop.row_padding) {
        desktop.screen_open = true;
    }

    ~HeadlessDisplay() override { desktop.screen_open = desktop.window_open = false; }

    int pixels_per_row() const override { return pixels_per_row_; }

    bool open_window(const std::string& /*title*/) override {
        desktop.window_open = !desktop.window_fails;
        return desktop.window_open;
    }

    void show(const BankView& bank) override { show_at_once(bank); }

    void show_at_once(const BankView& bank) override {
        headless::Picture& picture = desktop.picture;
        picture.mode = mode_;
        picture.palette = bank.palette;
        picture.pixels.resize(mode_.width * mode_.height);
        for (int y = 0; y < mode_.height; ++y) {
            // The bank's rows include the padding and the picture's do not. At 320 pixels of 8
            // bits with a padding of 8, row 2 starts at byte 656 of the bank but at pixel 640 of
            // the picture.
            copy_row(&bank.pixels[y * bank.bytes_per_row], &picture.pixels[y * mode_.width]);
        }
        // The picture and the count are both up to date before the hook runs, so it can examine
        // them.
        ++desktop.pictures_shown;
        call_if_set(desktop.on_picture);
    }

    void wait_vertical_blank() override {
        ++desktop.vertical_blanks;
        if (desktop.vertical_blank_waits) {
            sleep_until(blanks_.next_blank(Clock::now()));
        }
    }

    std::optional<KeyMessage> poll_key() override {
        // The hook comes before the test for an empty queue, so a key that it adds can be returned
        // by this same call.
        call_if_set(desktop.on_poll);
        if (desktop.keys.empty()) {
            return std::nullopt;
        }
        const KeyMessage message = desktop.keys.front();
        desktop.keys.pop_front();
        return message;
    }

    // May return without a key: it sleeps for one interval at most, and `Screen::wait_key` then
    // checks for a break and polls again. If the hook has added a key, there is no sleep.
    void wait_for_input() override {
        call_if_set(desktop.on_wait);
        if (desktop.keys.empty()) {
            sleep_until(Clock::now() + break_poll_interval);
        }
    }

private:
    // Palette indices are widened from one byte to a word each; the other formats already have two
    // bytes a pixel and are copied as they are.
    void copy_row(const std::byte* from, u16* to) const {
        if (mode_.format == PixelFormat::indexed8) {
            std::transform(from, from + mode_.width, to, std::to_integer<u16>);
        } else {
            std::memcpy(to, from, mode_.width * sizeof *to);
        }
    }

    ScreenMode mode_;
    int pixels_per_row_;
    BlankClock blanks_{period_of(default_refresh_rate)};
};

// Kept apart from `desktop`, so `reset` has to clear it separately.
bool close_requested = false;

} // namespace

void headless::close_window() {
    close_requested = true;
}

void headless::reset() {
    // Assigns to the object behind the reference, so pointers to `desktop` itself stay valid,
    // while its hooks, keys and picture are replaced.
    desktop = {};
    close_requested = false;
    reset_audio();
}

std::vector<ScreenMode> backend::modes() {
    return desktop.modes;
}

std::optional<ScreenMode> backend::ask_for_mode(const std::string& title, std::span<const ScreenMode> choices) {
    desktop.requester_title = title;
    // An empty answer equals no mode, so it is never found and counts as cancelled, just like a
    // mode that is not among the choices.
    const bool offered = std::find(choices.begin(), choices.end(), desktop.requester_answer) != choices.end();
    return offered ? desktop.requester_answer : std::nullopt;
}

std::unique_ptr<Display> backend::open_display(const ScreenMode& mode) {
    return desktop.screen_fails ? nullptr : std::make_unique<HeadlessDisplay>(mode);
}

bool backend::take_close_request() {
    // Reading the request clears it, so it is reported once, even if the window was closed twice
    // in between.
    return std::exchange(close_requested, false);
}

std::optional<TimePoint> backend::idle() {
    return std::nullopt;
}

} // namespace host
