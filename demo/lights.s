| Light, made of sprites: the sun, its path on the water, and a glint on the title.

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

| Every 64 fields the next of these corners of the title catches the light, for 8 fields a frame.
glints:
        .word   16, 22
        .word   141, 22
        .word   297, 22
        .word   77, 38
glint_count = (. - glints) / 4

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
