| Colour: the times of day, the fade from one to the next, and the gradient of sky and lake.

horizon = 144
sky_bands = 12
fields_per_fade_step = 8

| Colours are written as three digits from 0 to 7: red, green, blue. `dimming` is taken from red and green.
| Neighbouring colours seldom differ in blue alone, which a palette of 256 fixed colours shows coarsely.
        .macro  dimmed_colours dimming, list:vararg
        .irp    rgb, \list
        red = (0x\rgb >> 8) - \dimming
        green = ((0x\rgb >> 4) & 7) - \dimming
        blue = 0x\rgb & 7
        .word   (blue << 9) + ((green & (green > 0)) << 5) + ((red & (red > 0)) << 1)   | true is all ones
        .endr
        .endm

        .macro  colours list:vararg
        dimmed_colours 0, \list
        .endm

| The colours, and then the same as the lake reflects them.
        .macro  mirrored list:vararg
        dimmed_colours 0, \list
        dimmed_colours 1, \list
        .endm

| A time of day is the land's palette and the sky's bands from the top down, each with its reflection.
daylight_sky = 2 * palette_size
daylight_lake = daylight_sky + 2 * sky_bands
daylight_size = daylight_lake + 2 * sky_bands

times_of_day:
|                     haze rock      snow      pines     sun       cloud          lamp bank
dusk:   mirrored 000, 534, 214, 424, 435, 765, 102, 212, 762, 775, 324, 534, 754, 772, 000, 000
        mirrored 002, 102, 104, 214, 314, 424, 524, 634, 734, 743, 752, 762
night:  mirrored 000, 124, 012, 124, 235, 567, 000, 012, 457, 777, 114, 225, 346, 772, 000, 000
        mirrored 000, 000, 002, 002, 002, 003, 004, 014, 114, 125, 135, 245
dawn:   mirrored 000, 457, 235, 345, 557, 777, 022, 142, 774, 777, 567, 667, 776, 553, 010, 000
        mirrored 025, 026, 136, 137, 247, 357, 457, 567, 667, 766, 765, 775
times_of_day_size = . - times_of_day

| The title's and the sprites'. The scarf's 700 is in no other palette, and no fade passes through it.
fixed_palettes:
        colours 000, 100, 777, 420, 446, 765, 775, 774, 772, 762, 752, 741, 631, 741, 752, 762
        colours 000, 102, 772, 777, 556, 224, 741, 700, 467, 000, 000, 000, 000, 000, 000, 000

        variable daylight, daylight_size                | the colours of the moment
        variable time_of_day, 2                         | the offset of those that they fade towards

        .macro  copy from, to, bytes
        lea     \from, a0
        lea     \to, a1
        moveq   #\bytes / 4 - 1, d0
.Lcopy\@:
        move.l  (a0)+, (a1)+
        dbra    d0, .Lcopy\@
        .endm

init_daylight:
        copy    dusk, daylight, daylight_size
        copy    fixed_palettes, palettes+2*palette_size, 2*palette_size
        rts

next_time_of_day:
        addi.w  #daylight_size, time_of_day
        cmpi.w  #times_of_day_size, time_of_day
        bne.s   1f
        clr.w   time_of_day
1:      start_effect bell_effect
        rts

fade_daylight:
        moveq   #fields_per_fade_step - 1, d0
        and.w   clock, d0
        bne.s   2f
        lea     times_of_day(pc), a0
        adda.w  time_of_day, a0
        lea     daylight, a1
        moveq   #daylight_size / 2 - 1, d7
1:      move.w  (a0)+, d1
        move.w  (a1), d0
        bsr.s   step_colour
        move.w  d0, (a1)+
        dbra    d7, 1b
2:      rts

| Moves each component of the colour in d0.w one level towards that in d1.w. Changes d0, d2 and d3 only.
step_colour:
        .irp    level, 0x002, 0x020, 0x200
        move.w  #7 * \level, d2
        move.w  d2, d3
        and.w   d0, d2
        and.w   d1, d3
        cmp.w   d2, d3
        beq.s   2f
        bhi.s   1f
        subi.w  #2 * \level, d0
1:      addi.w  #\level, d0
2:
        .endr
        rts

| Which band each line shows, as an offset into `daylight`. Where two bands meet their lines interleave.
        .macro  gradient lines, lines_per_band, first_band, direction
        line = 0
        .rept   \lines
        quarters = 4 * line / \lines_per_band + 2 * (line % 2) + line / 2 % 2
        band = quarters / 4
        .if     band >= sky_bands
        band = sky_bands - 1
        .endif
        .byte   \first_band + 2 * band * \direction
        line = line + 1
        .endr
        .endm

line_bands:
        gradient horizon, 11, daylight_sky, 1
        gradient screen_height-horizon, 10, daylight_lake+2*(sky_bands-1), -1

| Gives the next field the colours of the moment: the land's two palettes, and the backdrop of each line.
apply_daylight:
        copy    daylight, palettes, 2*palette_size
        lea     line_bands(pc), a0
        lea     line_colours, a1
        adda.w  hidden_line_colours, a1
        lea     daylight, a2
        moveq   #0, d0
        move.w  #screen_height - 1, d7
1:      move.b  (a0)+, d0
        move.w  (a2, d0.w), (a1)+
        dbra    d7, 1b
        rts
