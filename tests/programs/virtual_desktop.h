// An X display of the test's own, on which it presses keys and looks at a program's window as a player would.
#pragma once

#include "common/types.h"
#include "programs/process.h"

#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<u32> pixels; // 0xRRGGBB, in rows from the top

    // From a binary PPM file's contents, as netpbm's converters print them.
    static Image from_ppm(const std::string& ppm);

    u32 at(int x, int y) const { return pixels.at(y * width + x); }

    // Takes the middle of each enlarged pixel.
    Image reduced_to(int new_width, int new_height) const;

    bool operator==(const Image&) const = default;
};

// Whatever fails here throws.
class VirtualDesktop {
public:
    VirtualDesktop();

    // Sends a program's window here, and its sound nowhere.
    Environment environment() const;

    // Waits for a window whose title matches the regular expression, and gives it the keyboard.
    // The calls below are about that window.
    void attend(const std::string& title);

    // Keys have X's names: "a", "Return", "Left", "F12", "Escape".
    void press(const std::string& key) const;
    void release(const std::string& key) const;
    void tap(const std::string& key) const;

    Image capture() const;

    // As its close button would.
    void close_window() const;

private:
    Process server_;
    std::string display_;
    std::string window_;
};
