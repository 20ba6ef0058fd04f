| Small things that fly and fall: sparks, pebbles and the droplets of a splash.

| Positions are in 64ths of a pixel, and speeds in 64ths of a pixel a field.
fraction_bits = 6
one_pixel = 1 << fraction_bits

particle_life = 0                       | fields left, or 0 for a free place
particle_x = 2
particle_y = 4
particle_dx = 6
particle_dy = 8
particle_gravity = 10
particle_look = 12                      | the first of its four patterns
particle_size = 14

max_particles = 48
fields_per_frame_bits = 4
full_life = (4 << fields_per_frame_bits) - 1
splash_line = 176

        variable particles, max_particles*particle_size

| Starts a particle, if there is room. Changes d7 and a0 only.
| d0.w, d1.w: where, in pixels; d2.w, d3.w: its speed; d4.w: gravity; d5.w: its look; d6.w: its life
add_particle:
        lea     particles, a0
        moveq   #max_particles - 1, d7
1:      tst.w   particle_life(a0)
        beq.s   2f
        lea     particle_size(a0), a0
        dbra    d7, 1b
        rts
2:      move.w  d6, particle_life(a0)
        movem.w d0-d5, particle_x(a0)   | the fields are in the registers' order
        .irp    coordinate, particle_x, particle_y
        move.w  \coordinate(a0), d7
        lsl.w   #fraction_bits, d7
        move.w  d7, \coordinate(a0)
        .endr
        rts

| A ring of sparks around the bird.
spark_count = 16
throw_sparks:
        lea     sine(pc), a4
        movem.w bird_x, d0-d1
        moveq   #2, d4
        move.w  #spark, d5
        moveq   #full_life, d6
        suba.l  a1, a1                  | the angle
1:      move.w  a1, d2
        take_sine d2
        moveq   #256 / 4, d3
        add.w   a1, d3
        take_sine d3
        subi.w  #one_pixel / 4, d3
        bsr     add_particle
        lea     256 / spark_count(a1), a1
        cmpa.w  #256, a1
        bne.s   1b
        start_effect chime_effect
        rts

drop_pebble:
        movem.w bird_x, d0-d1
        addq.w  #8, d1
        moveq   #0, d2
        moveq   #one_pixel / 2, d3
        moveq   #8, d4
        move.w  #pebble, d5
        moveq   #full_life, d6
        bsr     add_particle
        start_effect whistle_effect
        rts

| The speeds at which droplets leave the water, across and down.
droplet_speeds:
        .word   -48, -80,  -30, -116,  -14, -140,  2, -104,  12, -152,  28, -124,  50, -88
droplet_speeds_end:

| Turns the pebble at a2 into a splash. Leaves a2 alone.
splash:
        clr.w   particle_life(a2)
        movem.w particle_x(a2), d0-d1
        asr.w   #fraction_bits, d0
        asr.w   #fraction_bits, d1
        moveq   #6, d4
        move.w  #droplet, d5
        moveq   #full_life * 2 / 3, d6
        lea     droplet_speeds(pc), a1
1:      movem.w (a1)+, d2-d3
        bsr     add_particle
        cmpa.l  #droplet_speeds_end, a1
        bne.s   1b
        move.w  #splash_swell, swell
        start_effect splash_effect
        rts

move_particles:
        lea     particles, a2
1:      tst.w   particle_life(a2)
        beq.s   2f
        subq.w  #1, particle_life(a2)
        movem.w particle_dx(a2), d0-d2
        add.w   d0, particle_x(a2)
        add.w   d1, particle_y(a2)
        add.w   d2, particle_dy(a2)
        cmpi.w  #pebble, particle_look(a2)
        bne.s   2f
        cmpi.w  #splash_line * one_pixel, particle_y(a2)
        blt.s   2f
        bsr.s   splash
2:      lea     particle_size(a2), a2
        cmpa.w  #particles + max_particles * particle_size, a2
        bne.s   1b
        rts

add_particles:
        lea     particles, a2
        sprite_size 1, 1
        moveq   #max_particles - 1, d7
1:      tst.w   particle_life(a2)
        beq.s   2f
        movem.w particle_x(a2), d0-d1
        asr.w   #fraction_bits, d0
        asr.w   #fraction_bits, d1
        subq.w  #4, d0
        subq.w  #4, d1
        moveq   #full_life, d2
        sub.w   particle_life(a2), d2
        lsr.w   #fields_per_frame_bits, d2
        add.w   particle_look(a2), d2
        addi.w  #sprite_palette + in_front, d2
        bsr     add_sprite
2:      lea     particle_size(a2), a2
        dbra    d7, 1b
        rts
