// The video display processor: its registers and memories, the timing of a field, the two ports with their DMA,
// and the two renderers.
#pragma once

#include "common/types.h"

#include <array>
#include <span>

constexpr int vdp_colours = 64;
constexpr int vdp_max_width = 320;
constexpr int vdp_max_lines = 240;

// The memories hold their words high byte first, on every host.
extern std::array<u8, 0x10000> vdp_vram;
extern std::array<u8, 2 * vdp_colours> vdp_cram;
extern std::array<u8, 80> vdp_vsram;
extern std::array<u8, 25> vdp_reg;

// 1 for each colour that was written since the front end last cleared its flag.
extern std::array<u8, vdp_colours> vdp_cramf;

// The region. The VDP only reads these.
extern u8 vdp_pal;
extern u8 vdp_overseas;

// The sources of the status word.
extern u8 vdp_dmabusy;
extern u8 vdp_hblank;
extern u8 vdp_vblank;
extern u8 vdp_vsync; // a vertical interrupt is pending
extern u8 vdp_oddframe;
extern int vdp_collision;

// The timing of a field. It follows the region and register 1 only at a reset and at `vdp_setupvideo`.
extern int vdp_clock; // the master clock, in Hz
extern int vdp_framerate;
extern int vdp_totlines;
extern int vdp_vislines;
extern int vdp_visstartline;
extern int vdp_visendline; // the first line after the picture
extern int vdp_clksperline_68k;

// The events of a line in their order, as values of `vdp_event`.
constexpr int line_event_start = 0;
constexpr int line_event_vint = 1;
constexpr int line_event_hint = 2;
constexpr int line_event_hdisplay = 3;
constexpr int line_event_end = 4;

// Where the beam is. The VDP sets these at a reset and at a field's end; the scheduler moves them on.
extern int vdp_line;
extern int vdp_event;           // the pending event
extern int vdp_nextevent;       // 68000 clocks until then
extern int vdp_hskip_countdown; // lines until the next horizontal interrupt

// The times of the current line's events, in 68000 clocks since the start of the field.
extern int vdp_event_start;
extern int vdp_event_vint;
extern int vdp_event_hint;
extern int vdp_event_hdisplay;
extern int vdp_event_end;

// The state of the ports.
extern u8 vdp_ctrlflag; // the first word of a command waits for its second
extern u16 vdp_first;
extern u16 vdp_second;
extern int vdp_code;
extern u16 vdp_address;
extern int vdp_dmabytes; // what the scheduler has yet to charge of a fill or a copy
extern int vdp_dmasteps; // the bytes and words that DMA has moved in this field

inline bool vdp_hint_enabled() {
    return bit(vdp_reg[0], 4);
}

inline bool vdp_display_enabled() {
    return bit(vdp_reg[1], 6);
}

inline bool vdp_vint_enabled() {
    return bit(vdp_reg[1], 5);
}

constexpr bool vdp_selects_30_rows(u8 register_1) {
    return bit(register_1, 3);
}

inline bool vdp_30_rows() {
    return vdp_selects_30_rows(vdp_reg[1]);
}

inline int vdp_hint_reload() {
    return vdp_reg[10];
}

inline bool vdp_40_cells() {
    return bit(vdp_reg[12], 0);
}

// The width of the picture in pixels.
inline int vdp_width() {
    return vdp_40_cells() ? vdp_max_width : 256;
}

inline int vdp_interlace_mode() {
    return static_cast<int>(bits(vdp_reg[12], 1, 2));
}

inline bool vdp_interlaced() {
    return vdp_interlace_mode() != 0;
}

// Whether the two fields show alternate lines of a picture twice as tall.
inline bool vdp_double_resolution() {
    return vdp_interlace_mode() == 3;
}

// An entry of the colour RAM, with components from 0 to 7.
struct VdpColour {
    u32 red;
    u32 green;
    u32 blue;
};

inline VdpColour vdp_colour(int index) {
    const u16 word = make_word(vdp_cram[2 * index], vdp_cram[2 * index + 1]);
    return {.red = bits(word, 1, 3), .green = bits(word, 5, 3), .blue = bits(word, 9, 3)};
}

// Returns 0.
int vdp_init();
void vdp_reset();

// Derives the timing from `vdp_pal` and register 1. Thirty rows on NTSC are a fatal error.
void vdp_setupvideo();

void vdp_endfield();

// Reading the status clears the collision and interrupt flags, and drops a half-written command.
u16 vdp_status();

// The horizontal half of the HV counter.
u8 vdp_gethpos();

// A word that starts a transfer from the 68000's memory returns only after `event_freeze` has run its stall.
void vdp_storectrl(u16 word);
void vdp_storedata(u16 word);
u16 vdp_fetchdata();

// What the renderers draw: an index into the colour RAM, with at most one of the two flags.
using vdp_pixel = u8;
constexpr vdp_pixel vdp_pixel_colour = 0x3F;
constexpr vdp_pixel vdp_pixel_highlight = 0x40;
constexpr vdp_pixel vdp_pixel_shadow = 0x80;
constexpr int vdp_pixel_values = vdp_pixel_shadow + vdp_colours;

// The raster renderer: draws one visible line, all 320 pixels of it. `odd` counts only at double resolution.
void vdp_renderline(int line, std::span<vdp_pixel, vdp_max_width> out, bool odd);

// The cell renderer: draws an approximation of the whole picture, with its top left pixel at `buf` and its lines
// `stride` bytes apart. It does not clip: cells reach up to `vdp_frame_margin` pixels to the right of a picture of
// 320 by 240, and one pixel less beyond its other three sides. The caller's buffer must have room for that.
constexpr int vdp_frame_margin = 8;
void vdp_renderframe(vdp_pixel* buf, int stride);
