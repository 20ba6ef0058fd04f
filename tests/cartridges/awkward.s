| Does, over and over, what the execution modes must each take care to do alike. The HV counter is logged
| between the steps, so that a clock too many or too few shows in the work RAM.
        .include "console.i"

        .equ    ram_code,   0xFF8000
        .equ    fields,     0xFF7000

        .macro  log
        move.w  hv_counter, (a6)+
        .endm

        .macro  end_block
        bra.w   1f
1:
        .endm

main:   lea     results, a6
        set_register 1, 0x74
        set_register 15, 2
        lea     in_ram, a0
        lea     ram_code, a1
1:      move.w  (a0)+, (a1)+
        cmpa.l  #in_ram_end, a0
        bne.s   1b

| Exceptions in the middle of blocks, which stack flags that would otherwise be dead.
again:  move    #0x2000, sr
        moveq   #-1, d0
        moveq   #0, d1
        add.l   d0, d0
        divu    d1, d0
        addx.l  d0, d2
        chk     d1, d0
        addq.l  #1, d2
        move    #0, sr
        add.l   d0, d0
        move.l  a0, usp
        addx.l  d0, d2
        log

| A block of more than 32768 clocks.
        moveq   #1, d1
        .rept   260
        divu    d1, d1
        .endr
        end_block
        log

| A stall in stepped code, and one in a block.
        jsr     ram_code
        log
        dma_setup 0x100, 0
        command vram_write + start_dma, 0
        end_block
        log

| An idle loop that is left at once, but charged to the end of the slice all the same.
        moveq   #100, d0
1:      tst.l   d0
        bmi.s   1b
        log
        dbra    d0, 1b

| A stall that holds the vertical interrupt back until the next field has begun.
        dma_setup 0x1800, 0
        command vram_write + start_dma, 0
        end_block
        log

| An idle loop that waits, STOP, and an interrupt that the mask holds back.
        clr.w   fields
1:      tst.w   fields
        beq.s   1b
        log
        stop    #0x2000
        log
        move    #0x2700, sr
        wait_for_vblank
        wait_for_vblank

| That interrupt is taken with the stack on the control port, where the PC that it pushes starts a transfer;
| each time a little later in the line.
        addq.w  #7, d7
        move.w  d7, d0
2:      dbra    d0, 2b
        dma_setup 0x100, 0
        lea     vdp_control + 4, sp
        jmp     stop_on_port + vram_write
stack_lost:
        lea     stack, sp
        moveq   #40, d0
1:      log
        dbra    d0, 1b
        jmp     again + 0x5A000000      | a PC with more than the bus's 24 bits

in_ram: dma_setup 0x100, 0
        command vram_write + start_dma, 0
        moveq   #40, d0
1:      log
        dbra    d0, 1b
        rts
in_ram_end:

on_vint:
        cmpa.l  #vdp_control - 2, sp
        beq.w   stack_lost
        addq.w  #1, fields
        log
        rte

| Goes on after the instruction, all of which are one word long, and in supervisor mode.
on_privilege_violation:
        addq.l  #2, 2(sp)
on_exception:
        move.w  (sp), (a6)+
        move.l  2(sp), (a6)+
        ori.w   #0x2000, (sp)
        log
        rte

        .org    0x800 + start_dma - 4
stop_on_port:
        stop    #0x2000
