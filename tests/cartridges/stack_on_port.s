| Puts the stack on the VDP's control port, so that taking the vertical interrupt pushes a command
| that starts a transfer: from inside the line event that raised the interrupt. Counts the interrupts.
        .include "console.i"

main:   set_register 1, 0x74
        set_register 15, 2
again:  dma_setup 0x4000, 0
        lea     vdp_control + 4, sp
        jmp     wait + vram_write       | the bus ignores the top byte, but it is pushed

on_vint:
        addq.w  #1, results
        bra.s   again

        .org    0x400 + start_dma - 4
wait:   stop    #0x2000
