| Asks for a horizontal interrupt every 32 lines and for the vertical one. Each leaves two bytes:
| its level, and the line that the HV counter names.
        .include "console.i"

main:   lea     results, a6
        set_register 10, 31
        wait_for_vblank
        set_register 0, 0x14
        set_register 1, 0x64
idle:   stop    #0x2000
        bra.s   idle

on_hint:
        move.b  #4, (a6)+
        move.b  hv_counter, (a6)+
        rte

on_vint:
        move.b  #6, (a6)+
        move.b  hv_counter, (a6)+
        rte
