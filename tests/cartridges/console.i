| What every test cartridge begins with: the vectors, a header, and names for the hardware.
| A cartridge defines `main`, and `on_hint` and `on_vint` if it takes interrupts. It leaves what it
| finds at `results`, for its test to read.

        .equ    z80_ram,        0xA00000
        .equ    version,        0xA10001
        .equ    pad1_data,      0xA10003
        .equ    pad1_control,   0xA10009
        .equ    z80_request,    0xA11100
        .equ    z80_reset,      0xA11200
        .equ    vdp_data,       0xC00000
        .equ    vdp_control,    0xC00004
        .equ    hv_counter,     0xC00008
        .equ    results,        0xFF0000
        .equ    stack,          0xFFFE00

| Bits of the status word's low byte.
        .equ    status_dma_busy, 1
        .equ    status_vblank,  3

| Commands for the control port.
        .equ    vram_write,     0x40000000
        .equ    cram_write,     0xC0000000
        .equ    start_dma,      0x00000080
        .equ    start_copy,     0x000000C0

        .macro  set_register number, value
        move.w  #0x8000 + (\number << 8) + ((\value) & 0xFF), vdp_control
        .endm

        .macro  command code, address
        move.l  #\code + ((\address & 0x3FFF) << 16) + (\address >> 14), vdp_control
        .endm

| `source` is what registers 21 to 23 hold: a word address for a transfer, with the mode on top.
        .macro  dma_setup length, source
        set_register 19, \length
        set_register 20, \length >> 8
        set_register 21, \source
        set_register 22, \source >> 8
        set_register 23, \source >> 16
        .endm

        .macro  wait_for_vblank
1:      btst    #status_vblank, vdp_control + 1
        bne.s   1b
2:      btst    #status_vblank, vdp_control + 1
        beq.s   2b
        .endm

| Copies a program into the Z80's RAM and lets it run.
        .macro  start_z80 from, to
        move.w  #0x0100, z80_request
        lea     \from, a0
        lea     z80_ram, a1
1:      move.b  (a0)+, (a1)+
        cmpa.l  #\to, a0
        bne.s   1b
        move.w  #0x0100, z80_reset
        move.w  #0, z80_request
        .endm

        .weak   on_hint, on_vint, on_exception, on_privilege_violation
origin: .long   stack, main
        .org    0x14
        .long   on_exception, on_exception, on_exception, on_privilege_violation
        .org    0x70
        .long   on_hint, 0, on_vint
        .org    0x100
        .ascii  "SEGA MEGA DRIVE "
        .org    0x1F0
        .ascii  "JUE             "
