/*
 * Gives a program an X display of its own, sends keys to its window and takes pictures of it. The
 * constructor starts the server and learns the display's number, which environment() passes on to
 * the program and to the tools used here. attend() finds the window, focuses it and stores its
 * number in window_. It must come first, since the keys go to the focused window, and capture()
 * and close_window() use window_.
 */
#include "programs/virtual_desktop.h"

#include <sstream>
#include <stdexcept>

#include <X11/Xlib.h>

namespace {

// Without a line break, find gives npos and the whole text is returned.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

Image Image::from_ppm(const std::string& ppm) {
    std::istringstream file(ppm);
    Image image;
    std::string magic;
    int highest_level = 0;
    file >> magic >> image.width >> image.height >> highest_level;
    file.ignore();
    // Levels above 255 take two bytes, the higher one first. Only that one is kept, so 0x12 0x34
    // becomes 0x12.
    const auto level = [&]() -> u32 {
        const int top_byte = file.get();
        file.ignore(highest_level > 0xFF ? 1 : 0);
        return top_byte;
    };
    image.pixels.resize(image.width * image.height);
    for (u32& pixel : image.pixels) {
        for (int component = 0; component < 3; ++component) {
            // The first component ends up highest: 1, 2, 3 gives 0x010203, and the top byte stays
            // zero.
            pixel = pixel << 8 | level();
        }
    }
    // Checked after the pixels, because reading past the end of a cut-off file makes the stream
    // fail as well.
    if (magic != "P6" || !file) {
        throw std::runtime_error("not a whole PPM picture");
    }
    return image;
}

// Takes the pixel at the centre of each new one and mixes no colours. From 640 to 320 columns, x =
// 0 reads column 1 and x = 319 reads column 639. With the size unchanged, every pixel is read from
// its own place.
Image Image::reduced_to(int new_width, int new_height) const {
    Image reduced{new_width, new_height, {}};
    for (int y = 0; y < new_height; ++y) {
        for (int x = 0; x < new_width; ++x) {
            reduced.pixels.push_back(
                at((2 * x + 1) * width / (2 * new_width), (2 * y + 1) * height / (2 * new_height)));
        }
    }
    return reduced;
}

// The server picks a free display, and prints its number once it takes connections.
VirtualDesktop::VirtualDesktop()
    : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"}) {
    // The closing line break shows that the number is complete. A server that has died ends the
    // wait too, so its failure is reported without waiting for the time limit.
    if (!eventually([&] { return server_.output().ends_with('\n') || !server_.running(); }) || !server_.running()) {
        throw std::runtime_error("Xvfb does not start: " + server_.errors());
    }
    display_ = ":" + first_line(server_.output());
}

Environment VirtualDesktop::environment() const {
    // The bare names remove variables that could lead SDL away from this X display.
    return {
        "DISPLAY=" + display_,           "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
        "SDL_VIDEO_X11_NODIRECTCOLOR=1", // xwdtopnm misreads the colours of such a window
        "ASAN_OPTIONS=detect_leaks=0",   // the desktop's libraries leak; runs without a window are still checked
    };
}

// A window can be replaced by another while its program starts, so a failure to focus one is tried again.
void VirtualDesktop::attend(const std::string& title) {
    const auto focused = [&] {
        // Uses run() and not output_of(), since a search that finds nothing must lead to another
        // try and not to an exception. If several windows match, the first is taken.
        window_ = first_line(run({"xdotool", "search", "--onlyvisible", "--name", title}, environment()).output);
        return !window_.empty() && run({"xdotool", "windowfocus", "--sync", window_}, environment()).status == 0;
    };
    if (!eventually(focused)) {
        throw std::runtime_error("no window is called " + title);
    }
}

void VirtualDesktop::press(const std::string& key) const {
    output_of({"xdotool", "keydown", key}, environment());
}

void VirtualDesktop::release(const std::string& key) const {
    output_of({"xdotool", "keyup", key}, environment());
}

void VirtualDesktop::tap(const std::string& key) const {
    output_of({"xdotool", "key", key}, environment());
}

Image VirtualDesktop::capture() const {
    return Image::from_ppm(output_of({"sh", "-c", "xwd -silent -id " + window_ + " | xwdtopnm"}, environment()));
}

// The request comes from a window manager, and this display has none.
void VirtualDesktop::close_window() const {
    Display* const display = XOpenDisplay(display_.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot reach display " + display_);
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    // Throws if attend() has not yet found a window, as an empty text is no number.
    request.xclient.window = std::stoul(window_);
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, request.xclient.window, False, NoEventMask, &request);
    // Also sends what is still queued, so the request needs no flush of its own.
    XCloseDisplay(display);
}
