| The bird that the player steers. Its position is the middle of its scarf, about which it turns.

bird_start_x = 96
bird_start_y = 88
bird_speed = 2
bird_min_x = 22
bird_max_x = screen_width - 22
bird_min_y = 18
bird_max_y = 8 * bank_row - 16

| Where the position lies in the two drawings, facing right.
body_pivot_x = 22
body_pivot_y = 10
wing_pivot_x = 22
wing_pivot_y = 18

wing_columns = bird_wings_columns / 4
wing_patterns = wing_columns * bird_wings_rows

        variable bird_x, 2
        variable bird_y, 2
        variable bird_facing, 2         | 0 or flip_x
        variable wing_beat, 2

init_bird:
        move.w  #bird_start_x, bird_x
        move.w  #bird_start_y, bird_y
        rts

| While the button is held, moves a coordinate by `step` until it is at `limit`.
        .macro  steer button, coordinate, step, limit, facing
        btst    #\button, pad_held
        beq.s   .Lsteered\@
        .ifnb   \facing
        move.w  #\facing, bird_facing
        .endif
        addq.w  #1, wing_beat           | flying is harder work than hovering
        cmpi.w  #\limit, \coordinate
        beq.s   .Lsteered\@
        addi.w  #\step, \coordinate
.Lsteered\@:
        .endm

steer_bird:
        addq.w  #2, wing_beat
        steer   button_left, bird_x, -bird_speed, bird_min_x, flip_x
        steer   button_right, bird_x, bird_speed, bird_max_x, 0
        steer   button_up, bird_y, -bird_speed, bird_min_y
        steer   button_down, bird_y, bird_speed, bird_max_y
        rts

| Adds one of the bird's two sprites. d2.w: its first pattern
        .macro  bird_part columns, rows, pivot_x, pivot_y
        moveq   #-\pivot_x, d0
        tst.w   bird_facing
        beq.s   .Lfacing_right\@
        moveq   #\pivot_x - 8 * \columns, d0
.Lfacing_right\@:
        add.w   bird_x, d0
        moveq   #-\pivot_y, d1
        add.w   bird_y, d1
        add.w   bird_facing, d2
        addi.w  #sprite_palette + in_front, d2
        sprite_size \columns, \rows
        bsr     add_sprite
        .endm

wing_cycle:
        .byte   0, 0, 1, 2, 3, 3, 2, 1

add_bird:
        move.w  wing_beat, d2
        lsr.w   #3, d2
        andi.w  #7, d2
        move.b  wing_cycle(pc, d2.w), d2
        mulu    #wing_patterns, d2
        addi.w  #bird_wings, d2
        bird_part wing_columns, bird_wings_rows, wing_pivot_x, wing_pivot_y
        move.w  #bird_body, d2
        bird_part bird_body_columns, bird_body_rows, body_pivot_x, body_pivot_y
        rts
