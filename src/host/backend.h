// What a back end defines, besides `open_audio_device`. Each program links exactly one.
#pragma once

#include "host/clock.h"
#include "host/screen.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// One bank of a screen, lent for the length of a call.
struct BankView {
    std::span<std::byte> pixels;
    int bytes_per_row;
    const Palette& palette;
};

// The host's side of an open screen; see `Screen` for the operations that both have.
class Display {
public:
    virtual ~Display() = default;

    // How many pixels apart the rows of the screen's memory are to be.
    virtual int pixels_per_row() const = 0;

    virtual bool open_window(const std::string& title) = 0;
    virtual void show(const BankView& bank) = 0;
    virtual void show_at_once(const BankView& bank) = 0;
    virtual void wait_vertical_blank() = 0;
    virtual std::optional<KeyMessage> poll_key() = 0;

    // Sleeps until there may be a key, but for no longer than `break_poll_interval`.
    virtual void wait_for_input() = 0;
};

// How long a wait may leave a break unnoticed.
constexpr std::chrono::milliseconds break_poll_interval{100};

// The host's vertical blank, where it has none or does not tell its rate.
constexpr int default_refresh_rate = 60;

namespace backend {

std::vector<ScreenMode> modes();
std::optional<ScreenMode> ask_for_mode(const std::string& title, std::span<const ScreenMode> choices);
std::unique_ptr<Display> open_display(const ScreenMode& mode);

// Whether the user has closed the window since the last call.
bool take_close_request();

// The main task has time to spare. Returns when it should call again, if it is still waiting then.
std::optional<TimePoint> idle();

} // namespace backend

} // namespace host
