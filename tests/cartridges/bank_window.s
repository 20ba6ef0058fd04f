| Starts a Z80 program that plays a square wave from the second bank of the ROM.
        .include "console.i"

main:   start_z80 player, player_end
done:   bra.s   done

player: .incbin "bank_window.z80.bin"
player_end:

        .org    0x8000
        .rept   4
        .fill   32, 1, 0x40
        .fill   32, 1, 0xC0
        .endr
