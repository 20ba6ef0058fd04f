// A screen: its modes, its pixel memory, and the window that shows it and reports the keys.
// For the main task only. Whatever fails here gives its reason in a line on the error stream.
#pragma once

#include "common/types.h"
#include "host/keys.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// Pixels of 15 and 16 bits are words in the host's byte order, with red at the top.
enum class PixelFormat { indexed8 = 8, rgb555 = 15, rgb565 = 16 };

constexpr int depth_of(PixelFormat format) {
    return static_cast<int>(format);
}

struct ScreenMode {
    int width;
    int height;
    PixelFormat format;

    bool operator==(const ScreenMode&) const = default;
};

// 320x240 at 8 bits, and 640x480 at 15 and 16 bits.
std::vector<ScreenMode> standard_modes();

// Which modes will do: those of at least this size, in one of these formats (in any, if none is named).
struct ModeFilter {
    int width = 0;
    int height = 0;
    std::vector<PixelFormat> formats = {};
};

// The smallest and then deepest mode that passes the filter.
std::optional<ScreenMode> best_mode(const ModeFilter& filter);

// Lets the user choose among the modes that pass the filter. Nothing if the dialog is cancelled
// or cannot be shown.
std::optional<ScreenMode> request_mode(const std::string& title, const ModeFilter& filter = {});

struct Colour {
    u8 red;
    u8 green;
    u8 blue;

    bool operator==(const Colour&) const = default;
};

using Palette = std::array<Colour, 256>;

class Display;
struct BankView;

// Destroying the screen closes its window too; that may be left to the program's exit.
class Screen {
public:
    // A cleared screen that holds `banks` pictures of the mode's size; null if there is no display.
    static std::unique_ptr<Screen> open(const ScreenMode& mode, int banks = 1);

    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Opens the window, with the pointer hidden. Showing pictures and reading keys need it.
    bool open_window(const std::string& title);

    const ScreenMode& mode() const { return mode_; }

    // A bank's pixels: `mode().height` rows, `bytes_per_row()` apart, each from left to right.
    // The first is for `indexed8`, the second for the other formats.
    std::span<u8> pixels8(int bank = 0);
    std::span<u16> pixels16(int bank);
    int bytes_per_row() const;

    void set_palette(const Palette& palette) { palette_ = palette; }

    // Shows a bank as it is now: call it once for every finished picture, with one bank or two.
    // It never waits, and the bank may be drawn into at once. Pictures that come in bursts are
    // spread out evenly; those that come faster than a display could show them are dropped.
    void show(int bank = 0);

    // Returns at the display's next vertical blank; by the clock, where it reports none.
    void wait_vertical_blank();

    // The oldest key message, if there is one. A held key does not repeat, and losing the focus
    // releases every held key.
    std::optional<KeyMessage> poll_key();

    // Shows what has been drawn into the shown bank since `show`, and sleeps until there is a message.
    KeyMessage wait_key();

private:
    Screen(const ScreenMode& mode, int banks, std::unique_ptr<Display> display);

    bool is_indexed() const { return mode_.format == PixelFormat::indexed8; }
    std::size_t pixels_per_bank() const;
    BankView shown_bank();

    ScreenMode mode_;
    Palette palette_{};
    std::vector<u8> pixels8_;
    std::vector<u16> pixels16_;
    int shown_bank_ = 0;
    std::unique_ptr<Display> display_;
};

} // namespace host
