/*
 * Drives the dialog for choosing a screen mode by keys and by clicks, without a window. Both ways
 * must end in the same answers: one of the three modes, or nothing for a cancel.
 */
#include "host/mode_dialog.h"

#include <gtest/gtest.h>

namespace {

using namespace host;

const std::vector<ScreenMode> modes = standard_modes();

// The choice stops at both ends instead of wrapping. Four downs rest on the cancel button, the
// fourth in line, so one up from there gives modes[2].
TEST(ModeDialog, KeysChooseAModeOrCancel) {
    const std::vector<std::pair<std::vector<Key>, std::optional<ScreenMode>>> cases = {
        {{Key::up, Key::a, Key::enter}, modes[0]},
        {{Key::down, Key::down, Key::down, Key::down, Key::up, Key::enter}, modes[2]},
        {{Key::down, Key::down, Key::down, Key::enter}, std::nullopt},
        {{Key::down, Key::escape}, std::nullopt},
    };
    for (const auto& [keys, expected] : cases) {
        ModeDialog dialog(modes);
        for (const Key key : keys) {
            EXPECT_FALSE(dialog.finished());
            dialog.press(key);
        }
        EXPECT_TRUE(dialog.finished());
        EXPECT_EQ(dialog.answer(), expected);
    }
}

TEST(ModeDialog, AClickPushesTheButtonThatIsDrawnThere) {
    constexpr int x = 10; // on the buttons, beside their text
    std::vector<std::optional<ScreenMode>> answers;
    for (int y = 0; y < ModeDialog(modes).size().height; ++y) {
        ModeDialog dialog(modes);
        const BankView picture = dialog.draw();
        // The top left pixel serves as the background colour; a different one at x means that a
        // button is drawn in this row.
        const bool on_a_button = picture.pixels[y * picture.bytes_per_row + x] != picture.pixels[0];
        dialog.click(0, y);
        ASSERT_FALSE(dialog.finished());
        dialog.click(x, y);
        ASSERT_EQ(dialog.finished(), on_a_button) << "row " << y;
        // A button spans many rows, so an answer is noted only when it changes.
        if (on_a_button && (answers.empty() || answers.back() != dialog.answer())) {
            answers.push_back(dialog.answer());
        }
    }
    EXPECT_EQ(answers, (std::vector<std::optional<ScreenMode>>{modes[0], modes[1], modes[2], std::nullopt}));
}

} // namespace
