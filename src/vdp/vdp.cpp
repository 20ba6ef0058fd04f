#include "vdp/vdp.h"

#include "common/endian.h"
#include "common/ui.h"
#include "cpu68k/cpu68k.h"

#include <cmath>

std::array<u8, 0x10000> vdp_vram;
std::array<u8, 2 * vdp_colours> vdp_cram;
std::array<u8, 80> vdp_vsram;
std::array<u8, 25> vdp_reg;
std::array<u8, vdp_colours> vdp_cramf;

u8 vdp_pal = 0;
u8 vdp_overseas = 1;

u8 vdp_dmabusy;
u8 vdp_hblank;
u8 vdp_vblank;
u8 vdp_vsync;
u8 vdp_oddframe;
int vdp_collision;

int vdp_clock;
int vdp_framerate;
int vdp_totlines;
int vdp_vislines;
int vdp_visstartline;
int vdp_visendline;
int vdp_clksperline_68k;

int vdp_line;
int vdp_event;
int vdp_nextevent;
int vdp_hskip_countdown;

int vdp_event_start;
int vdp_event_vint;
int vdp_event_hint;
int vdp_event_hdisplay;
int vdp_event_end;

namespace {

struct VideoMode {
    int clock;
    int framerate;
    int lines;
    int first_visible;
    int visible;
};

constexpr VideoMode ntsc = {.clock = 53693100, .framerate = 60, .lines = 262, .first_visible = 19, .visible = 224};
constexpr VideoMode pal_28 = {.clock = 53200000, .framerate = 50, .lines = 312, .first_visible = 54, .visible = 224};
constexpr VideoMode pal_30 = {.clock = 53200000, .framerate = 50, .lines = 312, .first_visible = 46, .visible = 240};

constexpr int master_clocks_per_68k_clock = 7;

// Where a line's inner events lie, in 68000 clocks.
constexpr int vint_after_start = 38;
constexpr int hint_before_end = 74;
constexpr int hdisplay_before_end = 38;

// Sprite overflow (bit 6) and FIFO full (bit 8) are never reported.
constexpr u16 status_pal = 1 << 0;
constexpr u16 status_dma_busy = 1 << 1;
constexpr u16 status_hblank = 1 << 2;
constexpr u16 status_vblank = 1 << 3;
constexpr u16 status_odd_field = 1 << 4;
constexpr u16 status_collision = 1 << 5;
constexpr u16 status_vint_pending = 1 << 7;
constexpr u16 status_fifo_empty = 1 << 9;

const VideoMode& selected_mode() {
    if (vdp_pal != 0) {
        return vdp_30_rows() ? pal_30 : pal_28;
    }
    if (vdp_30_rows()) {
        ui_err("Impossible VDP mode - vertical 30 cell NTSC");
    }
    return ntsc;
}

void start_field() {
    vdp_dmasteps = 0;
    vdp_line = 0;
    vdp_event = line_event_start;
    vdp_nextevent = 0;
    vdp_event_start = 0;
    vdp_event_vint = vint_after_start;
    // With 487 clocks to a line, this event falls at 413 and the next at 449.
    vdp_event_hint = vdp_clksperline_68k - hint_before_end;
    vdp_event_hdisplay = vdp_clksperline_68k - hdisplay_before_end;
    vdp_event_end = vdp_clksperline_68k;
}

void load_grey_ramp() {
    constexpr int greys = 8;
    constexpr u16 grey_step = 0x0222;
    for (int colour = 0; colour < vdp_colours; ++colour) {
        // Each run of eight colours climbs from 0 to 0x0EEE with its three components equal;
        // colour 9 gets 0x0222, as colour 1 does.
        store_be<u16>(&vdp_cram[2 * colour], colour % greys * grey_step);
    }
    // Every entry has just been rewritten, so all are flagged for the front end to convert again.
    vdp_cramf.fill(1);
}

// The horizontal counter while it climbs from `first` to `last` between the times `from` and `to`. The 68000 can
// be outside that stretch, since it runs whole blocks; past its end the counter already shows `next`.
u8 sweep(u32 from, u32 to, int first, int last, u8 next) {
    const auto now = static_cast<u32>(cpu68k_clocks);
    if (now > to) {
        return next;
    }
    if (now <= from) {
        // Leaving here also keeps the unsigned subtraction below from wrapping when the CPU has
        // not yet reached `from`.
        return static_cast<u8>(first);
    }
    const float progress = static_cast<float>(now - from) / static_cast<float>(to - from);
    const float counter = std::fma(progress, static_cast<float>(last - first), static_cast<float>(first));
    // At exactly `to`, the line's second sweep reaches 256, which the byte wraps to 0, the same
    // value as its `next`.
    return static_cast<u8>(static_cast<int>(counter));
}

} // namespace

int vdp_init() {
    vdp_reset();
    return 0;
}

void vdp_reset() {
    // Has to come before `vdp_setupvideo`, which reads register 1: with that at zero, a reset
    // selects 28 rows in either region.
    vdp_reg.fill(0);
    vdp_setupvideo();

    vdp_oddframe = 0;
    vdp_hblank = 0;
    vdp_vblank = 0;
    vdp_vsync = 0;
    vdp_collision = 0;

    vdp_address = 0;
    vdp_first = 0;
    vdp_second = 0;
    vdp_ctrlflag = 0;
    vdp_dmabytes = 0;
    vdp_dmabusy = 0;

    vdp_vram.fill(0);
    vdp_vsram.fill(0);
    load_grey_ramp();

    // Needs the clocks per line that `vdp_setupvideo` has set above.
    start_field();
}

void vdp_setupvideo() {
    const VideoMode& mode = selected_mode();
    vdp_clock = mode.clock;
    vdp_framerate = mode.framerate;
    vdp_totlines = mode.lines;
    vdp_vislines = mode.visible;
    vdp_visstartline = mode.first_visible;
    vdp_visendline = mode.first_visible + mode.visible;
    // Each division drops its remainder: NTSC gives 7670442, then 127840, then 487. PAL comes to
    // 487 as well.
    vdp_clksperline_68k = mode.clock / master_clocks_per_68k_clock / mode.framerate / mode.lines;
}

void vdp_endfield() {
    vdp_oddframe = vdp_oddframe == 0 ? 1 : 0;
    start_field();
}

u16 vdp_status() {
    const auto flag = [](int source, u16 mask) { return source != 0 ? mask : 0; };
    const u16 status = flag(vdp_pal, status_pal) | flag(vdp_dmabusy, status_dma_busy) |
                       flag(vdp_hblank, status_hblank) | flag(vdp_vblank, status_vblank) |
                       flag(vdp_oddframe, status_odd_field) | flag(vdp_collision, status_collision) |
                       flag(vdp_vsync, status_vint_pending) | status_fifo_empty;
    vdp_ctrlflag = 0;
    // Cleared only once the word is built, so this read still reports the collision and the
    // pending interrupt, and the next one does not unless they are set again.
    vdp_collision = 0;
    vdp_vsync = 0;
    return status;
}

u8 vdp_gethpos() {
    // The counter skips a range of values at the horizontal interrupt, and wraps at the end of the line.
    const u8 before_skip = vdp_40_cells() ? 182 : 147;
    const u8 after_skip = vdp_40_cells() ? 228 : 232;
    // `vdp_event` is the event still to come, so up to `line_event_hint` the line is in its first
    // stretch.
    if (vdp_event <= line_event_hint) {
        return sweep(vdp_event_start, vdp_event_hint, 0, before_skip, after_skip);
    }
    return sweep(vdp_event_hint, vdp_event_end, after_skip, 256, 0);
}
