| Reads both pads as a game does, over and over. Each leaves two bytes: with TH high, and with TH low.
        .include "console.i"

main:   move.b  #0x40, pad1_control
        move.b  #0x40, pad1_control + 2
again:  lea     results, a6
        lea     pad1_data, a0
        bsr.s   read_pad
        addq.l  #2, a0
        bsr.s   read_pad
        bra.s   again

read_pad:
        move.b  #0x40, (a0)
        move.b  (a0), (a6)+
        move.b  #0x00, (a0)
        move.b  (a0), (a6)+
        rts
