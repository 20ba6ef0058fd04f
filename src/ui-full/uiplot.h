// The inner loops of the picture's way to the screen: from the VDP's pixel bytes to screen pixels, and from
// those to rows of a bank. Widths are in source pixels, and are multiples of 32.
#pragma once

#include "common/types.h"
#include "vdp/vdp.h"

// Where the three components of five bits lie in a screen pixel.
void uiplot_setshifts(int red, int green, int blue);

// Brings the palette cache up to date with the colour RAM.
void uiplot_checkpalcache();

void uiplot_convertdata16(const vdp_pixel* bytes, u16* destination, int width);

// These three write only what differs from `copy`, the row that the screen holds already: at normal size,
// twice as wide, and twice as wide and tall. The doubling two write every pixel when `copy` is null.
void uiplot_render16_x1(const u16* row, const u16* copy, u16* screen, int width);
void uiplot_render16_x2h(const u16* row, const u16* copy, u16* screen, int width);
void uiplot_render16_x2(const u16* row, const u16* copy, u16* screen, int bytesperrow, int width);

// The average of two rows, twice as wide.
void uiplot_irender16_weavefilter(const u16* a, const u16* b, u16* screen, int width);
