| The demo cartridge: a bird over a mountain lake.
|
| The main loop prepares each field in RAM, and the vertical interrupt hands it to the VDP.
| Routines may change d0-d7 and a0-a5 unless they say otherwise; a6 is the horizontal interrupt's.

        .include "hardware.s"
        .include "header.s"

        .include "art/pen.s"
        .include "art/font.s"
        .include "art/title.s"
        .include "art/mountains.s"
        .include "art/scenery.s"
        .include "art/sprites.s"

        .text
        variable clock, 2               | fields shown, not counting pauses
        variable paused, 2

        .include "video.s"
        .include "pad.s"
        .include "sound.s"
        .include "daylight.s"
        .include "scene.s"
        .include "drift.s"
        .include "lights.s"
        .include "particles.s"
        .include "bird.s"

reset:
        move    #sr_no_interrupts, sr
        bsr     clear_variables
        bsr     init_video
        bsr     init_pad
        bsr     init_daylight
        bsr     init_bird
        bsr     draw_scene
        bsr     init_sound
        move    #sr_all_interrupts, sr

main_loop:
        bsr     read_pad
        on_press button_start, toggle_pause
        tst.b   paused
        bne.s   1f
        addq.w  #1, clock
        on_press button_a, throw_sparks
        on_press button_b, drop_pebble
        on_press button_c, next_time_of_day
        bsr     steer_bird
        bsr     move_particles
        bsr     fade_daylight
        bsr     scroll_scene
1:      bsr     play_effects
        bsr     apply_daylight
        bsr     list_sprites
        bsr     show_field
        bra     main_loop

clear_variables:
        lea     first_variable, a0
        move.w  #(next_variable - first_variable) / 2 - 1, d0
1:      clr.w   (a0)+
        dbra    d0, 1b
        rts

toggle_pause:
        not.b   paused
        move.b  paused, d0
        bsr     pause_music
        start_effect blip_effect
        rts

| From front to back.
list_sprites:
        bsr     begin_sprites
        bsr     add_bird
        tst.b   paused
        beq.s   1f
        bsr     add_pause_sign
1:      bsr     add_particles
        bsr     add_title_glint
        bsr     add_sun
        bsr     add_glitter
        bra     end_sprites

        .text   after_patterns
        .balign 0x8000, 0xFF
rom_end:
