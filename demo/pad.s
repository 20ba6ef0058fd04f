| The first control pad.

| Bits of pad_held and pad_pressed.
button_up = 0
button_down = 1
button_left = 2
button_right = 3
button_b = 4
button_c = 5
button_a = 6
button_start = 7

pad_select = 0x40                       | the line that chooses which half of the pad answers

        variable pad_held, 1
        variable pad_pressed, 1         | held now, but not in the field before

        .macro  on_press button, routine
        btst    #\button, pad_pressed
        beq.s   .Lnot_pressed\@
        bsr     \routine
.Lnot_pressed\@:
        .endm

init_pad:
        move.b  #pad_select, pad_control
        rts

| Reads the buttons in `mask` from one half of the pad, which needs a moment to switch.
        .macro  read_half select, mask, register
        move.b  #\select, pad_data
        nop
        moveq   #\mask, \register
        and.b   pad_data, \register
        .endm

read_pad:
        read_half 0, 0x30, d1                   | Start, A
        read_half pad_select, 0x3F, d0          | C, B and the directions
        lsl.b   #2, d1
        or.b    d1, d0
        not.b   d0                              | a held button reads 0
        move.b  pad_held, d1
        move.b  d0, pad_held
        not.b   d1
        and.b   d0, d1
        move.b  d1, pad_pressed
        rts
