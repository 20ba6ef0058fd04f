| Macros that turn drawings into patterns as the cartridge is assembled.
|
| A drawing comes row by row, but the VDP wants a sprite's patterns column by column. So each column of
| cells goes to a subsection of its own, numbered after its first pattern, and the assembler sorts them.

after_patterns = 2048                   | the subsection that follows them all

        .text   1
patterns:
        .space  pattern_size            | pattern 0 is blank
pattern_count = 1

| Lets each of the characters stand for a colour, from 1 upwards. A dot is transparent.
ink_. = 0
        .macro  inks characters
        next_ink = 1
        .irpc   character, \characters
        ink_\character = next_ink
        next_ink = next_ink + 1
        .endr
        .endm

| Haze; rock, snow, pines and sun, each dark and lit; cloud, from dark to glowing; lamp; bank.
        .macro  land_inks
        inks    hrRwWpPuUcCGLk
        .endm

pen_x = 0
pen_y = 0
pen_rows = 0
pen_bits = 0

| Begins a picture of so many cells. `name` becomes the number of its first pattern.
        .macro  picture name, columns, rows
        .if     pen_x != 0 || pen_y != 8 * pen_rows
        .error  "the picture before \name has too few or too many pixels"
        .endif
        \name = pattern_count
        \name\()_columns = \columns
        \name\()_rows = \rows
        pattern_count = pattern_count + \name\()_columns * \name\()_rows
        pen_picture = \name
        pen_columns = \columns
        pen_rows = \rows
        pen_y = 0
        .endm

| Adds the pixel at (pen_x, pen_y) and moves on.
        .macro  pixel colour
        pen_bits = ((pen_bits & 0x0FFFFFFF) << 4) + \colour
        .if     pen_x % 8 == 7
        .text   pen_picture + pen_x / 8 * pen_rows
        .long   pen_bits
        .endif
        pen_x = pen_x + 1
        .if     pen_x == 8 * pen_columns
        pen_x = 0
        pen_y = pen_y + 1
        .endif
        .endm

| Adds a row of pixels. Spaces are only there for the eye.
        .macro  row groups:vararg
        .irp    group, \groups
        .irpc   character, \group
        pixel   ink_\character
        .endr
        .endr
        .endm
