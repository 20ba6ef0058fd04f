| What stands where on the two planes, and the words on the screen.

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

| Writes on plane A.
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
