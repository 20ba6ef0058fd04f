// The screen on SDL: when its pictures are presented, and what becomes of its window's events.
#include "host/backend.h"
#include "host/pacing.h"
#include "host/sdl/keyboard.h"
#include "host/sdl/window.h"

#include <deque>
#include <utility>

namespace host {

namespace {

// Asking for events costs system calls, which thousands of fields a second would feel.
constexpr std::chrono::milliseconds event_poll_interval{2};

class SdlDisplay;
// Set only once a window has opened and cleared with the screen, so the backend functions below
// find null whenever there is no window to ask.
SdlDisplay* open_screen = nullptr;

class SdlDisplay : public Display {
public:
    explicit SdlDisplay(const ScreenMode& mode) : mode_(mode) {}

    ~SdlDisplay() override { open_screen = nullptr; }

    int pixels_per_row() const override { return mode_.width; }

    bool open_window(const std::string& title) override {
        window_ = sdl::Window::open(title, mode_, sdl::comfortable_zoom(mode_));
        if (!window_) {
            return false;
        }
        SDL_ShowCursor(SDL_DISABLE);
        open_screen = this;
        return true;
    }

    // The pacer decides whether this picture is wanted and when. A wanted one is copied into the
    // window and held until its time, when `idle` presents it; other calls that present may send
    // it out sooner.
    void show(const BankView& bank) override {
        const TimePoint now = Clock::now();
        const std::optional<TimePoint> due = pacer_.schedule(now);
        // The window holds one picture, so one still held must go out before `load` overwrites it.
        if (held_until_) {
            present();
        }
        // A wait for the blank counts for one picture only; the next `show` without a wait turns
        // vsync off again.
        const bool in_step = std::exchange(waited_for_blank_, false);
        window_->set_vsync(in_step);
        // The pacer has no place for this picture, so it is dropped before the cost of copying it.
        if (!due) {
            return;
        }
        window_->load(bank);
        // A program that waited for the last vertical blank is about to wait for the next.
        held_until_ = in_step ? now + refresh_period_ : *due;
        // Already due. Both times go to the pacer, so it learns how long loading and presenting
        // took.
        if (*held_until_ <= now) {
            present();
            pacer_.note_shown(now, Clock::now());
        }
    }

    // Goes round the pacer. A picture still held is overwritten, and `present` ends its hold.
    void show_at_once(const BankView& bank) override {
        window_->load(bank);
        present();
    }

    // Vsync goes on before the held picture is presented. The clock then ends the wait, so the
    // wait works even where presenting does not block.
    void wait_vertical_blank() override {
        window_->set_vsync(true);
        present();
        sleep_until(blanks_.next_blank(Clock::now()));
        pacer_.note_waiting();
        waited_for_blank_ = true;
    }

    std::optional<KeyMessage> poll_key() override {
        poll_events();
        if (keys_.empty()) {
            return std::nullopt;
        }
        const KeyMessage message = keys_.front();
        keys_.pop_front();
        return message;
    }

    // The event that ends the wait has left SDL's queue, so it must be handled here or be lost.
    void wait_for_input() override {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, break_poll_interval.count()) != 0) {
            handle(event);
        }
    }

    bool take_close_request() {
        poll_events();
        return std::exchange(close_requested_, false);
    }

    // Presents a held picture once it is due, and otherwise returns the time at which to call
    // again. `Task::wait` wakes the main task by it.
    std::optional<TimePoint> idle() {
        pacer_.note_waiting();
        if (held_until_ && *held_until_ <= Clock::now()) {
            present();
        }
        return held_until_;
    }

private:
    // Ending the hold here keeps `idle` from presenting the same picture a second time.
    void present() {
        window_->present();
        held_until_.reset();
    }

    // After a poll at 10 ms, a call at 11 ms returns at once and one at 12 ms asks SDL again.
    void poll_events() {
        const TimePoint now = Clock::now();
        if (now < next_event_poll_) {
            return;
        }
        next_event_poll_ = now + event_poll_interval;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            handle(event);
        }
    }

    // A lost focus needs nothing here: SDL sends a release for every key that was held.
    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto message = sdl::key_message(event.key)) {
                keys_.push_back(*message);
            }
            break;
        case SDL_WINDOWEVENT:
            // The window's contents may be gone, so the loaded picture is drawn again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                present();
            }
            break;
        case SDL_QUIT: close_requested_ = true; break;
        default: break;
        }
    }

    // The order of members matters: SDL must run before the refresh period is asked for, the
    // period must be known before the pacer and the blank clock take it, and the window must go
    // before SDL stops.
    sdl::Subsystem video_{SDL_INIT_VIDEO};
    ScreenMode mode_;
    std::unique_ptr<sdl::Window> window_;

    Duration refresh_period_ = sdl::refresh_period();
    PicturePacer pacer_{refresh_period_};
    BlankClock blanks_{refresh_period_};
    std::optional<TimePoint> held_until_; // while the window has a picture that it has not presented
    bool waited_for_blank_ = false;

    TimePoint next_event_poll_;
    std::deque<KeyMessage> keys_;
    bool close_requested_ = false;
};

} // namespace

std::vector<ScreenMode> backend::modes() {
    return standard_modes();
}

std::unique_ptr<Display> backend::open_display(const ScreenMode& mode) {
    // SDL counts the starts of a subsystem. This one ends only after the new screen has started
    // its own, so SDL keeps running in between.
    const sdl::Subsystem video(SDL_INIT_VIDEO);
    return sdl::check_display(video) ? std::make_unique<SdlDisplay>(mode) : nullptr;
}

bool backend::take_close_request() {
    return open_screen != nullptr && open_screen->take_close_request();
}

std::optional<TimePoint> backend::idle() {
    return open_screen != nullptr ? open_screen->idle() : std::nullopt;
}

} // namespace host
