/*
 * Chooses screen modes and keeps the pixel memory that programs draw into. The mode functions
 * narrow down the back end's list by a filter before picking from it or asking the user. A
 * `Screen` holds all its banks in one vector and hands out views of them, while the `Display` that
 * the back end opened does the showing, waiting and key reading. `show` remembers its bank, and
 * `wait_key` shows that one again.
 */
#include "host/screen.h"

#include "host/backend.h"
#include "host/break.h"

#include <algorithm>

namespace host {

namespace {

bool passes(const ScreenMode& mode, const ModeFilter& filter) {
    const auto& formats = filter.formats;
    return mode.width >= filter.width && mode.height >= filter.height &&
           (formats.empty() || std::find(formats.begin(), formats.end(), mode.format) != formats.end());
}

std::vector<ScreenMode> modes_that_pass(const ModeFilter& filter) {
    std::vector<ScreenMode> modes = backend::modes();
    std::erase_if(modes, [&](const ScreenMode& mode) { return !passes(mode, filter); });
    return modes;
}

// True if `left` comes first: fewer pixels win, and greater depth decides a tie. Among the
// standard modes 320x240 wins with 76800 pixels against 307200; if the filter asks for a width of
// 640, the 16-bit mode beats the 15-bit one.
bool is_better(const ScreenMode& left, const ScreenMode& right) {
    const int extra_pixels = left.width * left.height - right.width * right.height;
    return extra_pixels != 0 ? extra_pixels < 0 : depth_of(left.format) > depth_of(right.format);
}

} // namespace

std::vector<ScreenMode> standard_modes() {
    return {{320, 240, PixelFormat::indexed8}, {640, 480, PixelFormat::rgb555}, {640, 480, PixelFormat::rgb565}};
}

std::optional<ScreenMode> best_mode(const ModeFilter& filter) {
    const std::vector<ScreenMode> modes = modes_that_pass(filter);
    if (modes.empty()) {
        return std::nullopt;
    }
    return *std::min_element(modes.begin(), modes.end(), is_better);
}

std::optional<ScreenMode> request_mode(const std::string& title, const ModeFilter& filter) {
    return backend::ask_for_mode(title, modes_that_pass(filter));
}

std::unique_ptr<Screen> Screen::open(const ScreenMode& mode, int banks) {
    std::unique_ptr<Display> display = backend::open_display(mode);
    if (!display) {
        return nullptr;
    }
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<Screen>(new Screen(mode, banks, std::move(display)));
}

Screen::Screen(const ScreenMode& mode, int banks, std::unique_ptr<Display> display)
    : mode_(mode), display_(std::move(display)) {
    // Sized here and not in the initialiser list, because the row length comes from `display_`,
    // which is initialised after both vectors. Only the vector for the mode's format gets memory,
    // and `resize` clears it.
    if (is_indexed()) {
        pixels8_.resize(banks * pixels_per_bank());
    } else {
        pixels16_.resize(banks * pixels_per_bank());
    }
}

// Defined here because the header only declares `Display`, and destroying `display_` needs the
// whole type.
Screen::~Screen() = default;

bool Screen::open_window(const std::string& title) {
    return display_->open_window(title);
}

std::span<u8> Screen::pixels8(int bank) {
    // `bank` must be below the number given to `open`, and the format must be `indexed8`:
    // otherwise the range lies outside the vector.
    return std::span(pixels8_).subspan(bank * pixels_per_bank(), pixels_per_bank());
}

std::span<u16> Screen::pixels16(int bank) {
    return std::span(pixels16_).subspan(bank * pixels_per_bank(), pixels_per_bank());
}

int Screen::bytes_per_row() const {
    return display_->pixels_per_row() * (is_indexed() ? 1 : 2);
}

void Screen::show(int bank) {
    // Set first, since `shown_bank` reads it.
    shown_bank_ = bank;
    display_->show(shown_bank());
}

void Screen::wait_vertical_blank() {
    display_->wait_vertical_blank();
}

std::optional<KeyMessage> Screen::poll_key() {
    return display_->poll_key();
}

// Before any `show`, this presents bank 0. The loop is needed because `wait_for_input` may return
// without a message; each round also checks for a break, so a wait without keys can still be
// ended.
KeyMessage Screen::wait_key() {
    display_->show_at_once(shown_bank());
    for (;;) {
        check_break();
        if (const auto message = display_->poll_key()) {
            return *message;
        }
        display_->wait_for_input();
    }
}

// Counts the display's padding too, so that banks and rows lie where `bytes_per_row` says.
std::size_t Screen::pixels_per_bank() const {
    return display_->pixels_per_row() * mode_.height;
}

BankView Screen::shown_bank() {
    return {is_indexed() ? std::as_writable_bytes(pixels8(shown_bank_)) : std::as_writable_bytes(pixels16(shown_bank_)),
            bytes_per_row(), palette_};
}

} // namespace host
