/*
 * Paints a column of buttons into an 8-bit picture and turns keys and pointer positions into a
 * choice of screen mode. Input changes only the selection and the outcome, so the caller must call
 * `draw` again to see a new selection. Painting and hit testing both take their positions from
 * `button_top`, which keeps them in step. Buttons are numbered like the choices, with the
 * cancelling one after the last, so an empty list still gives a dialog that can be closed. Once
 * `finished` is true, an empty `answer` means that nothing was chosen.
 */
#include "host/mode_dialog.h"

#include <algorithm>
#include <string_view>

namespace host {

namespace {

// Only the characters that the dialog needs; any other is a space.
constexpr std::string_view glyph_order = "0123456789CSabcdeilmnorstx";
constexpr int glyphs_per_strip = 13;
constexpr int glyph_width = 6;
constexpr int glyph_height = 7;

// Two strips of 13 glyphs, in the sequence of `glyph_order`; a change to one must be matched in
// the other. The sixth column of each glyph is blank and separates the letters.
constexpr auto glyph_strips = std::to_array<std::string_view>({
    ".###. ..#.. .###. ####. ...#. ##### .###. ##### .###. .###. .###. .#### ..... ",
    "#...# .##.. #...# ....# ..##. #.... #.... ....# #...# #...# #...# #.... ..... ",
    "#..## ..#.. ....# ....# .#.#. ####. #.... ...#. #...# #...# #.... #.... .###. ",
    "#.#.# ..#.. ...#. .###. #..#. ....# ####. ..#.. .###. .#### #.... .###. ....# ",
    "##..# ..#.. ..#.. ....# ##### ....# #...# ..#.. #...# ....# #.... ....# .#### ",
    "#...# ..#.. .#... ....# ...#. #...# #...# ..#.. #...# ....# #...# ....# #...# ",
    ".###. .###. ##### ####. ...#. .###. .###. ..#.. .###. .###. .###. ####. .#### ",

    "#.... ..... ....# ..... ..#.. .##.. ..... ..... ..... ..... ..... .#... ..... ",
    "#.... ..... ....# ..... ..... ..#.. ..... ..... ..... ..... ..... .#... ..... ",
    "####. .#### .#### .###. .##.. ..#.. ####. ####. .###. #.### .#### ####. #...# ",
    "#...# #.... #...# #...# ..#.. ..#.. #.#.# #...# #...# ##... #.... .#... .#.#. ",
    "#...# #.... #...# ##### ..#.. ..#.. #.#.# #...# #...# #.... .###. .#... ..#.. ",
    "#...# #.... #...# #.... ..#.. ..#.. #.#.# #...# #...# #.... ....# .#... .#.#. ",
    "####. .#### .#### .###. .###. .###. #.#.# #...# .###. #.... ####. ..### #...# ",
});

// These values are written as pixels and index `inks`, so both must keep the same order.
enum Ink : u8 { backdrop, button_face, selected_face, lettering };

constexpr Palette inks = {{{0x20, 0x22, 0x30}, {0x3C, 0x40, 0x58}, {0xB0, 0x30, 0x30}, {0xF0, 0xF0, 0xF0}}};

// The heading and the buttons below it are rows of one size.
constexpr int dialog_width = 140;
constexpr int margin = 8;
constexpr int row_width = dialog_width - 2 * margin;
constexpr int row_height = 15;
constexpr int row_pitch = row_height + 3;

constexpr int heading_top = 3;

// Row 0 is the heading, hence the one added: button 0 starts at 3 + 18 = 21 and button 1 at 39.
constexpr int button_top(int button) {
    return heading_top + (button + 1) * row_pitch;
}

// Glyph 15, the `d`, lies in the second strip: its top is 15 / 13 * 7 = 7 and its left 15 % 13 * 6
// = 12. Blank cells are skipped, so the face shows through.
void draw_glyph(std::span<u8> pixels, int glyph, int left, int top) {
    const int strip_top = glyph / glyphs_per_strip * glyph_height;
    const int strip_left = glyph % glyphs_per_strip * glyph_width;
    for (int y = 0; y < glyph_height; ++y) {
        for (int x = 0; x < glyph_width; ++x) {
            if (glyph_strips[strip_top + y][strip_left + x] == '#') {
                pixels[(top + y) * dialog_width + left + x] = lettering;
            }
        }
    }
}

// Filling the face first wipes the earlier text and selection colour, which lets `draw` reuse the
// same pixels.
void draw_row(std::span<u8> pixels, int top, Ink face, std::string_view text) {
    for (int y = top; y < top + row_height; ++y) {
        std::fill_n(&pixels[y * dialog_width + margin], row_width, face);
    }
    // Centres the text: "Cancel" is 36 pixels wide and starts at (140 - 36) / 2 = 52. Nothing is
    // clipped, so a text must not exceed 23 characters, or `left` becomes negative.
    int left = (dialog_width - static_cast<int>(text.size()) * glyph_width) / 2;
    for (const char character : text) {
        if (const auto glyph = glyph_order.find(character); glyph != std::string_view::npos) {
            draw_glyph(pixels, static_cast<int>(glyph), left, top + (row_height - glyph_height) / 2);
        }
        left += glyph_width;
    }
}

std::string label_of(const ScreenMode& mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "  " +
           std::to_string(depth_of(mode.format)) + " bits";
}

} // namespace

// `choices_` must stay declared before `pixels_`, because `size` counts the buttons from it. Three
// choices make four buttons and a height of 75 + 15 + 8 = 98.
ModeDialog::ModeDialog(std::span<const ScreenMode> choices)
    : choices_(choices.begin(), choices.end()), pixels_(size().width * size().height, backdrop) {}

ScreenMode ModeDialog::size() const {
    return {dialog_width, button_top(button_count() - 1) + row_height + margin, PixelFormat::indexed8};
}

// The view refers to the dialog's own pixels, so it must not outlive the dialog, and the next call
// paints over them.
BankView ModeDialog::draw() {
    draw_row(pixels_, heading_top, backdrop, "Screen mode");
    for (int button = 0; button < button_count(); ++button) {
        draw_row(pixels_, button_top(button), button == selected_ ? selected_face : button_face,
                 is_cancel(button) ? "Cancel" : label_of(choices_[button]));
    }
    return {std::as_writable_bytes(std::span(pixels_)), dialog_width, inks};
}

void ModeDialog::press(Key key) {
    switch (key) {
    // The selection stops at either end and does not wrap round.
    case Key::up: selected_ = std::max(selected_ - 1, 0); break;
    case Key::down: selected_ = std::min(selected_ + 1, button_count() - 1); break;
    case Key::enter: push_selected(); break;
    case Key::escape: cancel(); break;
    default: break;
    }
}

void ModeDialog::point_at(int x, int y) {
    selected_ = button_at(x, y).value_or(selected_);
}

void ModeDialog::click(int x, int y) {
    if (const auto button = button_at(x, y)) {
        selected_ = *button;
        push_selected();
    }
}

std::optional<int> ModeDialog::button_at(int x, int y) const {
    for (int button = 0; button < button_count(); ++button) {
        // The far edges are excluded. Button 0 covers y from 21 to 35, and 36 to 38 is the gap
        // before button 1, where a click does nothing and pointing keeps the selection.
        if (x >= margin && x < margin + row_width && y >= button_top(button) && y < button_top(button) + row_height) {
            return button;
        }
    }
    return std::nullopt;
}

// Finishes in either case; for the cancelling button `answer_` stays empty, and `choices_` has no
// entry to read.
void ModeDialog::push_selected() {
    if (!is_cancel(selected_)) {
        answer_ = choices_[selected_];
    }
    finished_ = true;
}

} // namespace host
