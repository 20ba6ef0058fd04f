| Starts a Z80 program that meddles with the 68000's side of the machine, and counts fields meanwhile.
        .include "console.i"

main:   set_register 1, 0x54
        set_register 15, 2
        start_z80 meddler, meddler_end
again:  wait_for_vblank
        addq.w  #1, results
        move.w  #0x0100, z80_reset
        bra.s   again

meddler:
        .incbin "meddling.z80.bin"
meddler_end:
