| Line scroll: bands of the landscape drift by, the nearer the faster, and the lake ripples.

scroll_a = 0
scroll_b = 2

| A band of lines on one plane that drifts to the left, by sixteenths of a pixel each field.
| The entry: where its first line's scroll lies, its lines less one, the speed.
        .macro  drift plane, first_row, end_row, speed
        .word   line_scrolls + 4 * 8 * (\first_row) + \plane, 8 * (\end_row - (\first_row)) - 1, \speed
        .endm

drifts:
        drift   scroll_b, 8, 10, 5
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
        beq.s   3f
        subq.w  #1, swell
3:      bra     ripple_lake

| Sways each line of the lake. Nearer waves are both longer and higher.
ripple_lake:
        lea     sine(pc), a4
        lea     line_scrolls + 4 * horizon, a1
        move.w  clock, d1
        mulu    #-4, d1                 | the wave's angle on this line
        moveq   #60, d2                 | and how far it turns until the next
        moveq   #12, d3
        add.w   swell, d3               | its height, in sixteenths of a pixel
        move.w  #horizon, d7
1:      move.w  d1, d0
        take_sine d0
        muls    d3, d0
        addi.l  #1 << 10, d0            | rounds to the nearest pixel
        asr.l   #8, d0
        asr.w   #3, d0
        add.w   d0, scroll_b(a1)
        cmpi.w  #8 * island_row, d7     | on plane A, only the islands' reflections sway
        bcs.s   2f
        cmpi.w  #8 * reed_row, d7
        bcc.s   2f
        add.w   d0, scroll_a(a1)
2:      addq.l  #4, a1
        add.w   d2, d1
        btst    #0, d7
        beq.s   3f
        subq.w  #1, d2
        addq.w  #1, d3
3:      addq.w  #1, d7
        cmpi.w  #8 * bank_row, d7
        bne.s   1b
        rts
