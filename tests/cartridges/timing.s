| Leaves the version register, the status word's low byte and the number of lines from one vertical
| blank to the next (a word); then 64 readings of the HV counter, one straight after the other.
        .include "console.i"

main:   lea     results, a6
        set_register 12, 0x81
        move.b  version, (a6)+
        move.b  vdp_control + 1, (a6)+

        wait_for_vblank
        moveq   #0, d0
blank:  bsr.s   count_line
        bne.s   blank
drawn:  bsr.s   count_line
        beq.s   drawn
        move.w  d0, (a6)+

        moveq   #64 - 1, d0
read:   move.w  hv_counter, (a6)+
        dbra    d0, read
done:   bra.s   done

| Waits for the counter's next line and then for that line's vertical-interrupt point, and tests for
| the vertical blank.
count_line:
        addq.w  #1, d0
        move.b  hv_counter, d1
1:      cmp.b   hv_counter, d1
        beq.s   1b
        moveq   #16, d1
2:      dbra    d1, 2b
        btst    #status_vblank, vdp_control + 1
        rts
