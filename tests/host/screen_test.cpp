/*
 * Tests how a screen mode is chosen or requested, and how pixels and keys pass through a Screen,
 * on the headless back end. The tests share the global `desktop`, which the fixture resets before
 * each one. A test first sets up `desktop`, then calls the code, and where something is drawn it
 * reads the result back from `desktop.picture`.
 */
#include "host/headless/control.h"
#include "host/screen.h"

#include <gtest/gtest.h>

namespace {

using namespace host;
using headless::desktop;

constexpr ScreenMode small_8{320, 240, PixelFormat::indexed8};
constexpr ScreenMode large_15{640, 480, PixelFormat::rgb555};
constexpr ScreenMode large_16{640, 480, PixelFormat::rgb565};

class ScreenTest : public testing::Test {
protected:
    ScreenTest() { headless::reset(); }
};

TEST_F(ScreenTest, TheBestModeIsTheSmallestAndThenTheDeepestThatPasses) {
    desktop.modes = {{800, 600, PixelFormat::rgb565}, large_15, large_16, small_8};

    EXPECT_EQ(best_mode({320, 240}), small_8);
    // One line more than 240 rules out small_8. Of the two 640x480 modes left, rgb565 wins for its
    // depth, though large_15 stands earlier in the list.
    EXPECT_EQ(best_mode({320, 241}), large_16);
    EXPECT_EQ(best_mode({320, 240, {PixelFormat::rgb555}}), large_15);
    EXPECT_EQ(best_mode({640, 240, {PixelFormat::indexed8}}), std::nullopt);
}

TEST_F(ScreenTest, TheRequesterOffersOnlyModesThatPass) {
    desktop.requester_answer = small_8;

    EXPECT_EQ(request_mode("any"), small_8);
    EXPECT_EQ(request_mode("640x480", {640, 480}), std::nullopt);
}

TEST_F(ScreenTest, ShowsIndexedPixelsInPictureOrderWithTheirPalette) {
    desktop.row_padding = 8;
    const auto screen = Screen::open(small_8);
    ASSERT_TRUE(screen->open_window("test"));
    Palette palette{};
    palette[200] = {1, 2, 3};
    screen->set_palette(palette);

    // The row length comes from the screen, since rows may be padded. Column 318 is the last but
    // one, so a picture shifted by one pixel would show up in column 319.
    screen->pixels8()[239 * screen->bytes_per_row() + 318] = 200;
    screen->show();

    EXPECT_EQ(desktop.picture.palette[desktop.picture.at(318, 239)], (Colour{1, 2, 3}));
    EXPECT_EQ(desktop.picture.at(319, 239), 0);
}

TEST_F(ScreenTest, AWaitForAKeyShowsWhatWasDrawnIntoTheShownBank) {
    desktop.row_padding = 8;
    const auto screen = Screen::open(large_16, 2);
    ASSERT_TRUE(screen->open_window("test"));
    // An index into 16-bit pixels, so the row length in bytes is halved.
    const int last_pixel = 479 * screen->bytes_per_row() / 2 + 639;

    screen->pixels16(0)[last_pixel] = 0x1234;
    screen->show(1);
    EXPECT_EQ(desktop.picture.at(639, 479), 0);

    screen->pixels16(1)[last_pixel] = 0xF81F;
    // Runs inside wait_key, so the picture must be up to date before the wait begins. The tap then
    // supplies the press that ends the wait and the release that is polled after it.
    desktop.on_wait = [] {
        EXPECT_EQ(desktop.picture.at(639, 479), 0xF81F);
        desktop.tap(Key::digit1);
    };
    EXPECT_EQ(screen->wait_key(), (KeyMessage{Key::digit1, true}));
    EXPECT_EQ(screen->poll_key(), (KeyMessage{Key::digit1, false}));
    EXPECT_EQ(screen->poll_key(), std::nullopt);
}

} // namespace
