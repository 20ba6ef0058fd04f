| The landscape: what stands on the two planes, how fast each band of lines drifts, the ripples and the sun.

horizon_row = horizon / 8
island_row = horizon_row + 1            | the islands' waterline
reed_row = 23
bank_row = 26
title_row = 3

| A layout entry: the address of the top left cell, pattern and attributes, columns, rows.
        .macro  place plane, picture, column, row, attributes
        .word   \plane + (\row) * plane_row_size + 2 * (\column), \picture + \attributes
        .word   \picture\()_columns, \picture\()_rows
        .endm

| Stands a picture on a waterline, with its reflection below.
        .macro  place_on_water plane, picture, column, waterline, reflection_priority
        place   \plane, \picture, \column, \waterline-\picture\()_rows, land_palette+in_front
        place   \plane, \picture, \column, \waterline, mirror_palette+flip_y+\reflection_priority
        .endm

        .macro  stars picture, row, columns:vararg
        .irp    column, \columns
        place   plane_a, \picture, \column, \row, title_palette+flip_x*(\column%2)
        .endr
        .endm

layout:
        stars   faint_stars, 0, 3, 10, 17, 24, 33, 38
        stars   faint_stars, 1, 0, 13, 20, 27
        stars   faint_stars, 2, 8, 23, 30, 37
        stars   faint_stars, 5, 0, 39
        stars   bright_star, 1, 6, 35
        stars   bright_star, 0, 21
        place   plane_a, title_left, 2, title_row, title_palette+in_front
        place   plane_a, title_middle, 14, title_row, title_palette+in_front
        place   plane_a, title_right, 26, title_row, title_palette+in_front

        place   plane_b, thin_cloud, 27, 7, land_palette+in_front
        place   plane_b, thin_cloud, 54, 7, land_palette+in_front
        place   plane_b, big_cloud, 1, 8, land_palette+in_front
        place   plane_b, big_cloud, 36, 8, land_palette+in_front
        place   plane_b, thin_cloud, 14, 10, land_palette+in_front
        place   plane_b, thin_cloud, 29, 10, land_palette+in_front
        place   plane_b, thin_cloud, 49, 10, land_palette+in_front

        place_on_water plane_b, twin_peaks, 0, horizon_row, 0
        place_on_water plane_b, great_peak, 11, horizon_row, 0
        place_on_water plane_b, foothills, 22, horizon_row, 0
        place_on_water plane_b, twin_peaks, 32, horizon_row, 0
        place_on_water plane_b, foothills, 43, horizon_row, 0
        place_on_water plane_b, great_peak, 53, horizon_row, 0

        place_on_water plane_a, pine_island, 2, island_row, in_front
        place_on_water plane_a, lighthouse, 33, island_row, in_front
        place_on_water plane_a, pine_island, 48, island_row, in_front

        .irp    column, 0, 24, 32, 48
        place   plane_a, tall_reeds, \column, reed_row, land_palette+in_front
        .endr
        .irp    column, 8, 16, 40, 56
        place   plane_a, short_reeds, \column, reed_row, land_palette+in_front
        .endr
        .word   0

        .macro  write column, row, attributes, text
        move.w  #plane_a + (\row) * plane_row_size + 2 * \column, d0
        move.w  #\attributes + in_front, d1
        lea     .Ltext\@(pc), a1
        bsr     draw_text
        bra.s   .Lwritten\@
.Ltext\@:
        .asciz  "\text"
        .even
.Lwritten\@:
        .endm

draw_scene:
        lea     layout(pc), a0
1:      movem.w (a0)+, d0-d3
        bsr     draw_picture
        tst.w   (a0)
        bne.s   1b

        move.w  #plane_b + bank_row * plane_row_size, d0
        bsr     seek_vram
        move.w  #(screen_height / 8 - bank_row) * plane_columns - 1, d0
2:      move.w  #bank + land_palette + in_front, vdp_data
        dbra    d0, 2b

        write   10, title_row+4, title_palette, "MEGA DRIVE EMULATOR"
        write   1, bank_row, sprite_palette, "A         B         C      START"
        write   3, bank_row, title_palette, "SPARKS"
        write   13, bank_row, title_palette, "SPLASH"
        write   23, bank_row, title_palette, "SKY"
        write   34, bank_row, title_palette, "PAUSE"
        rts

| A band of lines on one plane that drifts to the left, by sixteenths of a pixel each field.
| The entry: where its first line's scroll lies, its lines less one, the speed.
scroll_a = 0
scroll_b = 2
        .macro  drift plane, first_row, end_row, speed
        .word   line_scrolls + 4 * 8 * (\first_row) + \plane, 8 * (\end_row - (\first_row)) - 1, \speed
        .endm

drifts:
        drift   scroll_b, 7, 8, 5
        drift   scroll_b, 8, 10, 4
        drift   scroll_b, 10, 11, 3
        drift   scroll_b, 11, bank_row, 2
        drift   scroll_a, island_row-lighthouse_rows, reed_row, 8
        drift   scroll_a, reed_row, bank_row, 24
        .word   0

| One turn of a sine in 256 steps, from -127 to 127, by Bhaskara's approximation.
sine:
        .irp    sign, 1, -1
        angle = 0
        .rept   128
        arch = angle * (128 - angle)
        .byte   \sign * 127 * 4 * arch / (5 * 64 * 64 - arch)
        angle = angle + 1
        .endr
        .endr

| Replaces the angle in a data register by its sine, as a word. a4 must point to `sine`.
        .macro  take_sine register
        andi.w  #0xFF, \register
        move.b  (a4, \register\().w), \register
        ext.w   \register
        .endm

        variable swell, 2               | how much a splash has stirred the lake up
splash_swell = 96

scroll_scene:
        lea     drifts(pc), a0
1:      movea.w (a0)+, a1
        move.w  (a0)+, d7
        move.w  (a0)+, d0
        mulu    clock, d0
        lsr.l   #4, d0
        neg.w   d0
2:      move.w  d0, (a1)
        addq.l  #4, a1
        dbra    d7, 2b
        tst.w   (a0)
        bne.s   1b

        tst.w   swell
        beq.s   ripple_lake
        subq.w  #1, swell

| Sways each line of the lake. Nearer waves are both longer and higher.
ripple_lake:
        lea     sine(pc), a4
        lea     line_scrolls + 4 * horizon, a1
        move.w  clock, d1
        mulu    #-4, d1                 | the wave's angle on this line
        moveq   #80, d2                 | and how far it turns until the next
        moveq   #16, d3
        add.w   swell, d3               | its height, in sixteenths of a pixel
        move.w  #horizon, d7
1:      move.w  d1, d0
        take_sine d0
        muls    d3, d0
        addi.l  #1 << 10, d0            | rounds to the nearest pixel
        asr.l   #8, d0
        asr.w   #3, d0
        add.w   d0, scroll_b(a1)
        cmpi.w  #8 * island_row, d7
        bcs.s   2f
        cmpi.w  #8 * reed_row, d7
        bcc.s   2f
        add.w   d0, scroll_a(a1)
2:      addq.l  #4, a1
        add.w   d2, d1
        subq.w  #1, d2
        addq.w  #1, d3
        addq.w  #1, d7
        cmpi.w  #8 * bank_row, d7
        bne.s   1b
        rts

sun_x = 224
sun_y = 108

add_sun:
        sprite_size sun_quarter_columns, sun_quarter_rows
        .irp    right, 0, 1
        .irp    lower, 0, 1
        move.w  #sun_x - sun_radius + \right * sun_radius, d0
        move.w  #sun_y - sun_radius + \lower * sun_radius, d1
        move.w  #sun_quarter + land_palette + \right * flip_x + \lower * flip_y, d2
        bsr     add_sprite
        .endr
        .endr
        rts

| The sun's path on the water: strips that sway, each out of step with its neighbours.
add_glitter:
        lea     sine(pc), a4
        sprite_size glitter_columns, glitter_rows
        move.w  #horizon, d1
        move.w  #glitter + land_palette, d2
        move.w  clock, d4
        add.w   d4, d4
1:      move.w  d4, d0
        take_sine d0
        asr.w   #5, d0
        addi.w  #sun_x - 4 * glitter_columns, d0
        bsr     add_sprite
        bchg    #flip_x_bit, d2
        addi.w  #90, d4
        addq.w  #8, d1
        cmpi.w  #8 * reed_row, d1
        bcs.s   1b
        rts

| Every 64 fields a corner of the title catches the light.
glint_count = 4
glints:
        .word   16, 22,  141, 22,  297, 22,  77, 38

add_title_glint:
        move.w  clock, d2
        lsr.w   #3, d2
        move.w  d2, d0
        andi.w  #7, d2
        cmpi.w  #spark_columns, d2
        bcc.s   1f
        addi.w  #spark + sprite_palette + in_front, d2
        lsr.w   #3, d0
        andi.w  #glint_count - 1, d0
        lsl.w   #2, d0
        movem.w glints(pc, d0.w), d0-d1
        sprite_size 1, 1
        bra     add_sprite
1:      rts

pause_sign:
        .asciz  "PAUSED"
        .even

add_pause_sign:
        lea     pause_sign(pc), a0
        sprite_size 1, 1
        move.w  #screen_width / 2 - 34, d0
        moveq   #8, d1
1:      moveq   #0, d2
        move.b  (a0)+, d2
        addi.w  #letters - 'A' + title_palette + in_front, d2
        bsr     add_sprite
        addi.w  #12, d0
        tst.b   (a0)
        bne.s   1b
        rts
