// The compact front end's main loop, and what it does between two fields.
#include "ui-compact/ui-amiga.h"

#include "amiga/cli-amiga.h"
#include "amiga/frontend.h"
#include "amiga/timer.h"
#include "common/ui.h"
#include "compiler/reg68kevent.h"
#include "core/event.h"
#include "core/mem68k.h"
#include "core/velmorant.h"
#include "cpu68k/cpu68k.h"
#include "host/break.h"
#include "sound/soundp.h"
#include "sound/velsound.h"
#include "ui-compact/pcx.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using host::Key;

namespace {

constexpr int default_sound_speed = 11025;
constexpr int speed_test_fields = 5000;

timer_handle* timer = nullptr;
TimeValue st; // when the execution mode started
TimeValue tt; // when the next drawn field is due

// Flushed, so that whoever reads the output through a pipe sees it as the run starts.
void announce(const char* mode) {
    std::puts(mode);
    std::fflush(stdout);
}

// `vel_quit` is tested between calls of `event_doframe`, so a quit takes effect once the current
// call returns.
bool run_standard_interpreter() {
    announce("STANDARD INTERPRETER");
    timer_gettime(timer, st);
    while (!vel_quit) {
        event_doframe();
    }
    return true;
}

bool run_optimised_interpreter() {
    announce("OPTIMIZED INTERPRETER");
    event_init_interpreter();
    // Taken after the set-up, which therefore does not count in the speed test's time.
    timer_gettime(timer, st);
    event_go_interpreter();
    return true;
}

// Where the compiler is unavailable, this gives the interpreter's result. Otherwise the result of
// `event_go_compiler` decides the program's exit status.
bool run_compiler() {
    if (!event_compiler_available()) {
        std::fputs("Compiled mode needs a 32-bit PowerPC host; the optimised interpreter runs instead\n", stderr);
        return run_optimised_interpreter();
    }
    announce("OPTIMIZED COMPILER");
    event_init_compiler();
    timer_gettime(timer, st);
    return event_go_compiler();
}

bool run_cartridge() {
    if (const char* failure = vel_loadimage(cli_amiga.file.c_str())) {
        frontend_loadfailed(failure);
        return false;
    }
    // With `no_plotting` this stays false for the whole run, because `ui_endfield` returns before
    // its own assignment in every speed test.
    ui_plotfield = cli_amiga.speedtest != SpeedTest::no_plotting;
    vel_quit = false;
    // The interpreter wins if both options are set.
    const bool succeeded = cli_amiga.interpreter ? run_optimised_interpreter()
                           : cli_amiga.compiler  ? run_compiler()
                                                 : run_standard_interpreter();
    vel_quit = false;
    return succeeded;
}

// `st` was taken as the run began, so the difference is the running time alone. 5000 fields in 40
// seconds print as 125 FPS.
void finish_speed_test() {
    TimeValue dt;
    timer_gettime(timer, dt);
    timer_subtime(timer, dt, st);
    const double seconds = dt.seconds + static_cast<double>(dt.microseconds) / microseconds_per_second;
    std::printf("Time: %.3f, Frames: %d, FPS: %.3f\n", seconds, speed_test_fields, speed_test_fields / seconds);
    vel_quit = true;
}

// A frameskip of 0 counts as 1, which also keeps the remainder in `ui_endfield` from dividing by
// zero.
int fields_per_picture() {
    return std::max(cli_amiga.frameskip, 1);
}

// In 64 bits: a program that was suspended for an hour is further behind than 32 can say.
s64 microseconds_of(const TimeValue& time) {
    return s64{time.seconds} * microseconds_per_second + time.microseconds;
}

// The deadline is never pulled up to the present, so a slow stretch is made up afterwards.
void pace_by_timer() {
    TimeValue ct;
    timer_gettime(timer, ct);
    // The first field has no deadline yet, so it starts the schedule at the present and does not
    // wait.
    if (cpu68k_frames == 0) {
        tt = ct;
    } else if (const s64 early = microseconds_of(tt) - microseconds_of(ct); early > 0) {
        timer_usleep(timer, static_cast<s32>(early));
    }
    // The next deadline is one picture later, not one field: two fields at 60 Hz add 33333
    // microseconds. The overflow has to be carried into the seconds before the remainder is taken,
    // as the remainder discards it.
    tt.microseconds += fields_per_picture() * microseconds_per_second / vdp_framerate;
    tt.seconds += tt.microseconds / microseconds_per_second;
    tt.microseconds %= microseconds_per_second;
}

// Pad buttons follow both the press and the release. Some have two keys, and the last message from
// either sets the button.
void handle_key(host::KeyMessage message) {
    mem68k_padstate& pad = mem68k_cont[0];
    switch (message.key) {
    case Key::a: pad.a = message.pressed; break;
    case Key::s:
    case Key::b: pad.b = message.pressed; break;
    case Key::d:
    case Key::m: pad.c = message.pressed; break;
    case Key::enter: pad.start = message.pressed; break;
    case Key::up: pad.up = message.pressed; break;
    case Key::down: pad.down = message.pressed; break;
    case Key::right: pad.right = message.pressed; break;
    case Key::left: pad.left = message.pressed; break;
    case Key::escape: vel_quit = true; break;
    case Key::f5: ui_vdpsimple = false; break;
    case Key::f6: ui_vdpsimple = true; break;
    case Key::help:
        // Acting on the release alone saves one picture for a press and release, not two.
        if (!message.pressed) {
            write_pcx();
        }
        break;
    case Key::digit0: cli_amiga.frameskip = 0; break;
    default:
        if (message.key >= Key::digit1 && message.key <= Key::digit9) {
            // The digit keys have consecutive codes here, so digit 5 gives 1 + 4 = 5.
            cli_amiga.frameskip = 1 + raw_code(message.key) - raw_code(Key::digit1);
        }
    }
}

} // namespace

int ui_init(int argc, char** argv) {
    host::hold_break();
    // Set before the arguments are handled, so that this default cannot overwrite a rate chosen
    // there.
    sound_speed = default_sound_speed;
    handle_arguments(argc, argv);
    timer = timer_init();
    return 0;
}

int ui_loop() {
    // The cartridge is loaded only once the screen is open. The clean-up below runs in either
    // case, and resetting a null `screen` does nothing.
    const bool succeeded = open_screen() == 0 && run_cartridge();
    ui_final();
    timer_exit(timer);
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

void ui_endfield() {
    // This must come before `ui_plotfield` is set for the next field, since it still needs the
    // flag of the field that just ended.
    show_field();
    host::check_break();
    if (cli_amiga.speedtest != SpeedTest::none) {
        if (cpu68k_frames == speed_test_fields) {
            finish_speed_test();
        }
        // A speed test neither waits nor reads keys, so that it measures the emulation at full
        // speed.
        return;
    }
    const bool silent = !cpuz80_on && !sound_fm && !sound_psg;
    // The timer is used only if the Z80 and both sound chips are off. Waiting on plotted fields
    // alone matches the deadline's step of one picture.
    if (ui_plotfield && silent) {
        pace_by_timer();
    }
    ui_plotfield = cpu68k_frames % fields_per_picture() == 0;
    // At most one key message is taken in a field; further ones wait for later fields.
    if (const auto message = screen->poll_key()) {
        handle_key(*message);
    }
}

void ui_final() {
    screen.reset();
    soundp_stop();
}
