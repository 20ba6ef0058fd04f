| The 68000's vectors and the cartridge header.

        .macro  field width, text
0:      .ascii  "\text"
        .org    0b + \width, 0x20
        .endm

        .text
        .long   stack_top, reset
        .dcb.l  26, unexpected_exception
        .long   horizontal_interrupt, unexpected_exception, vertical_interrupt
        .dcb.l  33, unexpected_exception

console_name:
        field   16, "SEGA MEGA DRIVE"
        field   16, "(C)VELMORANT"
        field   48, "VELMORANT DEMO"
        field   48, "VELMORANT DEMO"
        field   14, "GM 00000001-00"
        .word   0                       | the checksum is for a cartridge's own use, and this one has none
        field   16, "J"                 | a three-button pad
        .long   0, rom_end - 1
        .long   0xFF0000, 0xFFFFFF
        field   24, ""                  | neither backup RAM nor a modem
        field   40, "A BIRD OVER THE LAKE"
        field   16, "JUE"

unexpected_exception:
        bra.s   unexpected_exception
