| Starts the Z80, which plays the tune on the FM chip, and plays the effects on the PSG.

z80_line_high = 0x100
music_paused = z80_ram + 0x1FFF         | `paused` in music.z80

        .macro  take_z80_bus
        move.w  #z80_line_high, z80_bus_request
.Lnot_granted\@:
        btst    #0, z80_bus_request
        bne.s   .Lnot_granted\@
        .endm

        .macro  release_z80_bus
        move.w  #0, z80_bus_request
        .endm

music:
        .incbin "music.z80.bin"
music_size = . - music
        .even

init_sound:
        .irp    channel, 0, 1, 2, psg_noise_channel
        move.b  #psg_set_attenuation + \channel * psg_channel + psg_silent, psg_port
        .endr

        move.w  #z80_line_high, z80_reset       | a Z80 held in reset would never grant its bus
        take_z80_bus
        lea     music(pc), a0
        lea     z80_ram, a1
        move.w  #music_size - 1, d0
1:      move.b  (a0)+, (a1)+
        dbra    d0, 1b

        move.w  #0, z80_reset
        release_z80_bus
        moveq   #20, d0                         | the FM chip, on the same line, needs a long pulse
2:      dbra    d0, 2b
        move.w  #z80_line_high, z80_reset
        rts

| d0.b: 0 to play on, anything else to pause
pause_music:
        take_z80_bus
        move.b  d0, music_paused
        release_z80_bus
        rts

psg_clock = 3579545
psg_channels = 4
psg_noise_channel = 3
psg_channel = 0x20
psg_set_period = 0x80
psg_set_attenuation = 0x90
psg_silent = 15
psg_white_noise = 4

| An effect is its channel's number, then the bytes to send to the PSG. No such byte lies between
| effect_wait and psg_set_period, so those values stand for waits, and a wait of no fields for the end.
effect_wait = 0x40

        .macro  effect name, channel
\name:  .byte   \channel
        effect_channel = \channel * psg_channel
        .endm

        .macro  pitch hertz
        period = psg_clock / 32 / \hertz
        .byte   psg_set_period + effect_channel + period % 16, period / 16
        .endm

| From 0, a hiss, to 2, a rumble.
        .macro  noise depth
        .byte   psg_set_period + effect_channel + psg_white_noise + \depth
        .endm

| Sounds for so many fields at each of the attenuations, which are steps of 2 dB.
        .macro  sound fields, attenuations:vararg
        .irp    attenuation, \attenuations
        .byte   psg_set_attenuation + effect_channel + \attenuation, effect_wait + \fields
        .endr
        .endm

        .macro  end_effect
        sound   0, psg_silent
        .endm

| Up the tune's home chord.
        effect  chime_effect, 0
        .irp    hertz, 1175, 1480, 1760
        pitch   \hertz
        sound   1, 0, 1, 3
        .endr
        pitch   2349
        sound   3, 0, 2, 4, 6, 8, 10, 12, 14
        end_effect

        effect  whistle_effect, 1
        .irp    hertz, 1760, 1661, 1568, 1480, 1397, 1319, 1245, 1175, 1109, 1047
        pitch   \hertz
        sound   2, 5
        .endr
        end_effect

        effect  bell_effect, 2
        .irp    hertz, 880, 587
        pitch   \hertz
        sound   2, 2, 3, 4, 6, 8
        .endr
        sound   4, 9, 10, 12, 14
        end_effect

        effect  blip_effect, 2
        .irp    hertz, 1175, 1760
        pitch   \hertz
        sound   2, 3, 6
        .endr
        end_effect

        effect  splash_effect, psg_noise_channel
        noise   2
        sound   2, 2, 3
        noise   1
        sound   3, 3, 4, 5
        noise   0
        sound   3, 6, 7, 8, 9, 10, 11, 12, 13, 14
        end_effect
        .even

| What each channel is playing.
player_next = 0                         | the next byte of its effect
player_wait = 4                         | fields until then, or 0 when there is none
player_size = 6
        variable players, psg_channels*player_size

| Takes the effect's channel from whatever was playing there. Changes d0, a0 and a1 only.
        .macro  start_effect name
        lea     \name, a0
        bsr     assign_player
        .endm

assign_player:
        moveq   #0, d0
        move.b  (a0)+, d0
        mulu    #player_size, d0
        lea     players, a1
        move.l  a0, player_next(a1, d0.w)
        move.w  #1, player_wait(a1, d0.w)
        rts

play_effects:
        lea     players, a1
        moveq   #psg_channels - 1, d7
1:      tst.w   player_wait(a1)
        beq.s   2f
        subq.w  #1, player_wait(a1)
        bne.s   2f
        bsr.s   continue_effect
2:      addq.l  #player_size, a1
        dbra    d7, 1b
        rts

| a1: the player
continue_effect:
        movea.l player_next(a1), a0
        moveq   #0, d0
1:      move.b  (a0)+, d0
        cmpi.b  #effect_wait, d0
        bge.s   2f                      | signed, so the PSG's commands count as below
        move.b  d0, psg_port
        bra.s   1b
2:      subi.w  #effect_wait, d0
        move.w  d0, player_wait(a1)
        move.l  a0, player_next(a1)
        rts
