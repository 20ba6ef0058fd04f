#include "core/event.h"

#include "common/ui.h"
#include "cpu68k/cpu68k.h"
#include "cpu68k/reg68k.h"
#include "sound/velsound.h"
#include "vdp/vdp.h"
#include "z80/cpuz80.h"

#include <algorithm>

namespace {

constexpr int horizontal_interrupt_level = 4;
constexpr int vertical_interrupt_level = 6;

// Holds a flag up for the length of a scope.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

bool handling_events = false;

bool is_line_before_picture() {
    return vdp_line == vdp_visstartline - 1;
}

bool is_visible(int line) {
    return line >= vdp_visstartline && line < vdp_visendline;
}

// While the VDP draws, its memory has few turns left for a DMA.
int dma_bytes_per_line(bool forty_cells) {
    if (vdp_display_enabled() && vdp_vblank == 0) {
        return forty_cells ? 18 : 16;
    }
    return forty_cells ? 205 : 167;
}

void charge_fill_or_copy() {
    vdp_dmabytes -= dma_bytes_per_line(vdp_40_cells());
    if (vdp_dmabytes <= 0) {
        vdp_dmabytes = 0;
        vdp_dmabusy = 0;
    }
}

void count_line_for_interrupt() {
    if (vdp_hskip_countdown != 0) {
        --vdp_hskip_countdown;
        return;
    }
    vdp_hskip_countdown = vdp_hint_reload();
    if (is_visible(vdp_line + 1)) {
        reg68k_external_autovector(horizontal_interrupt_level);
    }
    // Forgetting the last slice's overrun leaves the handler all the time there is before the line is drawn.
    cpu68k_clocks = vdp_event_hint;
}

void end_field() {
    sound_endfield();
    ui_endfield();
    vdp_endfield();
    cpuz80_endfield();
    cpu68k_endfield();
    ++cpu68k_frames;
}

void schedule_next_line() {
    const int length = vdp_clksperline_68k;
    vdp_event_start += length;
    vdp_event_vint += length;
    vdp_event_hint += length;
    vdp_event_hdisplay += length;
    vdp_event_end += length;
}

void on_line_start() {
    if (vdp_line == 0) {
        sound_startfield();
    }
    if (is_line_before_picture()) {
        vdp_vblank = 0;
        vdp_hskip_countdown = vdp_hint_reload();
    }
}

void on_vint_point() {
    if (vdp_line == vdp_visendline) {
        vdp_vsync = 1;
        vdp_vblank = 1;
        if (vdp_vint_enabled()) {
            reg68k_external_autovector(vertical_interrupt_level);
        }
    }
}

void on_hint_point() {
    if (is_visible(vdp_line)) {
        vdp_hblank = 1;
    }
    if (is_line_before_picture() || vdp_line > vdp_visendline) {
        vdp_hskip_countdown = vdp_hint_reload();
    }
    if (vdp_hint_enabled()) {
        count_line_for_interrupt();
    }
    if (vdp_dmabytes != 0) {
        charge_fill_or_copy();
    }
}

void on_display_point() {
    ui_line(vdp_line + 1 - vdp_visstartline);
}

void on_line_end() {
    if (is_visible(vdp_line)) {
        vdp_hblank = 0;
    }
    cpuz80_sync();
    sound_line();
    ++vdp_line;
    if (vdp_line == vdp_visendline) {
        cpuz80_interrupt();
    }
    // A switch from PAL to NTSC can leave the beam beyond the last line.
    if (vdp_line >= vdp_totlines) {
        end_field();
    } else {
        schedule_next_line();
    }
}

// Makes `event` the pending one, and tells whether the 68000 has clocks to run before it.
bool lies_ahead(int event, int time) {
    vdp_event = event;
    vdp_nextevent = time - cpu68k_clocks;
    return vdp_nextevent > 0;
}

// Handles the current line's events from the pending one on. False if it has to wait for one of them.
bool finish_line() {
    switch (vdp_event) {
    case line_event_start: on_line_start(); [[fallthrough]];
    case line_event_vint:
        if (lies_ahead(line_event_vint, vdp_event_vint)) {
            return false;
        }
        on_vint_point();
        [[fallthrough]];
    case line_event_hint:
        if (lies_ahead(line_event_hint, vdp_event_hint)) {
            return false;
        }
        on_hint_point();
        [[fallthrough]];
    case line_event_hdisplay:
        if (lies_ahead(line_event_hdisplay, vdp_event_hdisplay)) {
            return false;
        }
        on_display_point();
        [[fallthrough]];
    default:
        if (lies_ahead(line_event_end, vdp_event_end)) {
            return false;
        }
        on_line_end();
        return true;
    }
}

} // namespace

void event_nextevent() {
    const Raised handling(handling_events);
    while (finish_line()) {
        vdp_event = line_event_start;
    }
}

void event_doframe() {
    const auto field = cpu68k_frames;
    do {
        if (vdp_nextevent > 0) {
            reg68k_external_execute(vdp_nextevent);
        }
        event_nextevent();
    } while (cpu68k_frames == field);
}

void event_freeze_clocks(int clocks) {
    cpu68k_clocks += clocks;
    event_nextevent();
}

void event_freeze(int bytes) {
    // The Z80 can start a transfer through its window, and so can an interrupt whose stack lies on the
    // control port. Neither the Z80 nor the step may be entered again, so such a transfer takes no time.
    if (handling_events || cpuz80_executing()) {
        return;
    }
    // The width counts as it was when the transfer began, though the Z80 may change it on the way.
    const bool forty_cells = vdp_40_cells();
    const Raised frozen(cpu68k_frozen);
    while (bytes > 0) {
        const int rest_of_line = std::max(vdp_event_end - cpu68k_clocks, 0);
        const double share_of_line = static_cast<double>(rest_of_line) / vdp_clksperline_68k;
        const int fitting = static_cast<int>(share_of_line * dma_bytes_per_line(forty_cells));
        if (bytes < fitting) {
            event_freeze_clocks(static_cast<int>(static_cast<double>(bytes) / fitting * rest_of_line));
            return;
        }
        event_freeze_clocks(rest_of_line);
        bytes -= fitting;
    }
}
