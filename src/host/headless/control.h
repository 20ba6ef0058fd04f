// The other side of the headless back end: whoever runs it presses the keys, looks at the pictures
// and listens to the samples here. Left alone, it keeps time and discards everything.
#pragma once

#include "host/audio.h"
#include "host/keys.h"
#include "host/screen.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host::headless {

struct Picture {
    ScreenMode mode{};
    Palette palette{};
    std::vector<u16> pixels; // palette indices or pixel words, in rows of `mode.width`

    u16 at(int x, int y) const { return pixels.at(y * mode.width + x); }
};

// Everything about the screen; it belongs to the main task.
struct Desktop {
    // What the host offers, and what goes wrong.
    std::vector<ScreenMode> modes = standard_modes();
    std::optional<ScreenMode> requester_answer; // nothing, or a mode that is not offered, cancels
    int row_padding = 0;                        // pixels after each row of a screen's memory
    bool screen_fails = false;
    bool window_fails = false;
    bool vertical_blank_waits = true;

    std::deque<KeyMessage> keys;
    std::function<void()> on_poll;    // before every `poll_key`
    std::function<void()> on_wait;    // when `wait_key` has no key to give; may add keys, or throw
    std::function<void()> on_picture; // after every picture; none is dropped or held back

    // What the program has done.
    bool screen_open = false;
    bool window_open = false;
    std::string requester_title;
    Picture picture; // the last one shown; it outlasts the screen
    int pictures_shown = 0;
    int vertical_blanks = 0;

    void press(Key key) { keys.push_back({key, true}); }
    void release(Key key) { keys.push_back({key, false}); }
    void tap(Key key) {
        press(key);
        release(key);
    }
};

// It is never destroyed, since a screen may close as late as the program's exit.
extern Desktop& desktop;

// As if the user had closed the window.
void close_window();

enum class AudioPace {
    real_time,
    instant, // requests are complete as soon as they are sent
    held,    // requests wait for `complete_audio_request`, or for another pace
};

// The audio device is used by another task, so it is reached through functions.
void set_audio_pace(AudioPace pace);
void set_audio_fails(bool fails);
void complete_audio_request();

// The open device's frequency; 0 while it is closed.
int audio_frequency();

// Keeps every frame that is sent from now on.
void record_audio();

// The recording so far, once it has at least `frames` frames (or after ten seconds, shorter).
std::vector<StereoFrame> recorded_audio(std::size_t frames = 0);

// Put things back as they were at the start: the audio device's settings, or those and the desktop.
void reset_audio();
void reset();

} // namespace host::headless
