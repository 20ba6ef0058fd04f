// The full program in a real window, played by keys alone.
#include "programs/virtual_desktop.h"
#include "support/files.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

Image cropped(const Image& image, int left, int top, int width, int height) {
    Image part{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            part.pixels.push_back(image.at(x, y));
        }
    }
    return part;
}

Image picture_in(const Image& screen) {
    return cropped(screen, 160, 128, 320, 224);
}

Image heading_in(const Image& screen) {
    return cropped(screen, 0, 0, 640, 120);
}

// Waits for the file to reach exactly the size of such an image.
Image screenshot(const std::string& name, int width, int height) {
    const std::size_t size = 3 * width * height;
    if (!eventually([&] { return std::filesystem::exists(name) && std::filesystem::file_size(name) == size; })) {
        throw std::runtime_error(name + " is missing or has the wrong size");
    }
    const Bytes bytes = read_file(name);
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    return Image::from_ppm(header + std::string(bytes.begin(), bytes.end()));
}

class FullWindow : public testing::Test {
protected:
    FullWindow() { desktop.attend("^Dorvalisk$"); }

    void type(std::initializer_list<const char*> keys) const {
        for (const char* key : keys) {
            desktop.tap(key);
        }
    }

    // With five bits a component, as screenshots have them.
    Image screen() const {
        Image image = desktop.capture().reduced_to(640, 480);
        for (u32& pixel : image.pixels) {
            pixel &= 0xF8F8F8;
        }
        return image;
    }

    // Unlike a menu or an empty screen, the demo has hardly any black.
    bool shows_the_demo_other_than(const Image& other) const {
        const Image picture = picture_in(screen());
        return picture != other && std::ranges::count(picture.pixels, 0U) < std::ssize(picture.pixels) / 4;
    }

    ScratchFolder folder;
    VirtualDesktop desktop;
    Process game{program("dorvalisk", {demo_cartridge(), "FRAMESKIP", "1"}), desktop.environment()};
};

TEST_F(FullWindow, SavesMovesOnLoadsTakesScreenshotsResetsAndQuits) {
    ASSERT_TRUE(eventually([&] { return shows_the_demo_other_than({}); }));

    // Start pauses the demo. F3 does nothing but take two frames, in which the picture comes to rest.
    type({"Return", "F3", "F3", "F4", "2", "x", "0"});
    const Image saved = screenshot("demo.ss1", 320, 224);
    ASSERT_TRUE(eventually([&] { return picture_in(screen()) == saved; }));
    type({"F2", "2", "1"});

    type({"Return", "Right"});
    ASSERT_TRUE(eventually([&] { return shows_the_demo_other_than(saved); }));

    type({"F2", "1", "1"});
    ASSERT_TRUE(eventually([&] { return picture_in(screen()) == saved; }));

    const Image heading = heading_in(screen());
    type({"F3", "F3", "F4", "1", "x", "0"});
    const Image whole = screenshot("demo.ss2", 640, 480);
    EXPECT_TRUE(picture_in(whole) == saved);
    EXPECT_TRUE(heading_in(whole) == heading);

    // Nothing but the reset ends the pause.
    type({"F12", "2"});
    ASSERT_TRUE(eventually([&] { return shows_the_demo_other_than(saved); }));

    desktop.press("Escape");
    EXPECT_EQ(game.finish(), (Outcome{0, "", ""}));
}

TEST_F(FullWindow, ClosingItEndsTheProgramWhileAMenuWaits) {
    ASSERT_TRUE(eventually([&] { return shows_the_demo_other_than({}); }));
    type({"F2"});
    ASSERT_TRUE(eventually([&] { return !shows_the_demo_other_than({}); }));
    desktop.close_window();
    EXPECT_EQ(game.finish(), (Outcome{0, "", ""}));
}

} // namespace
