| Runs each kind of DMA from the start of a vertical blank, 40 cells wide, and leaves two bytes for
| each: the line on which the 68000 went on, and the line on which the VDP was no longer busy.
| After that it transfers without end, so that stalls lie across the ends of fields.
        .include "console.i"

        .equ    fill_mode, 0x800000
        .equ    copy_mode, 0xC00000
        .equ    picture, 0x400
        .equ    palette, 0xFF8000

main:   lea     results, a6
        set_register 1, 0x54
        set_register 12, 0x81
        set_register 15, 2

        wait_for_vblank
        dma_setup 1025, (picture >> 1)
        command vram_write + start_dma, 0x0000
        bsr     note_times

        set_register 15, 1
        wait_for_vblank
        dma_setup 2049, fill_mode
        command vram_write + start_dma, 0x2000
        move.w  #0x5555, vdp_data
        bsr     note_times

        wait_for_vblank
        dma_setup 2050, copy_mode
        command start_copy, 0x4000
        bsr     note_times

        set_register 15, 2
        move.l  #0x000E0E00, palette
        dma_setup 2, (palette >> 1)
        command cram_write + start_dma, 0x0000

again:  dma_setup 3000, (picture >> 1)
        command vram_write + start_dma, 0x8000
        addq.w  #1, (a6)
        bra.s   again

note_times:
        move.b  hv_counter, (a6)+
1:      btst    #status_dma_busy, vdp_control + 1
        bne.s   1b
        move.b  hv_counter, (a6)+
        rts

        .org    picture
        .set    word, 0
        .rept   1025
        .word   word
        .set    word, word + 1
        .endr
