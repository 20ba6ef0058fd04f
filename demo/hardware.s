| The console's addresses and bit fields, and the use that this cartridge makes of its memories.

sr_no_interrupts = 0x2700
sr_all_interrupts = 0x2000

z80_ram = 0xA00000
io_version = 0xA10001
pad_data = 0xA10003
pad_control = 0xA10009
z80_bus_request = 0xA11100
z80_reset = 0xA11200
vdp_lock = 0xA14000
vdp_data = 0xC00000
vdp_control = 0xC00004
psg_port = 0xC00011

screen_width = 320
screen_height = 224

| VDP registers, as the control words that write 0 to them.
reg_mode1 = 0x8000
reg_mode2 = 0x8100
reg_plane_a = 0x8200
reg_plane_b = 0x8400
reg_sprite_table = 0x8500
reg_backdrop = 0x8700
reg_hint_interval = 0x8A00
reg_mode3 = 0x8B00
reg_mode4 = 0x8C00
reg_scroll_table = 0x8D00
reg_increment = 0x8F00
reg_plane_size = 0x9000
reg_window_x = 0x9100
reg_window_y = 0x9200
reg_dma_length_low = 0x9300
reg_dma_length_high = 0x9400
reg_dma_source_low = 0x9500
reg_dma_source_middle = 0x9600
reg_dma_source_high = 0x9700

mode1_full_colour = 0x04
mode1_hint = 0x10
mode2_mega_drive = 0x04
mode2_dma = 0x10
mode2_vint = 0x20
mode2_display = 0x40
mode3_line_scroll = 0x03
mode4_40_cells = 0x81
plane_size_64_by_32 = 0x01

| VDP commands for address 0.
write_vram = 0x40000000
write_cram = 0xC0000000
write_vsram = 0x40000010
start_dma = 0x80

| Video RAM. The patterns start at 0.
plane_a = 0xC000
plane_b = 0xE000
sprite_table = 0xF800
scroll_table = 0xFC00
pattern_size = 32
plane_columns = 64
plane_rows = 32
plane_row_size = 2 * plane_columns

| What a cell or a sprite adds to its pattern's number.
flip_x_bit = 11
flip_y_bit = 12
flip_x = 1 << flip_x_bit
flip_y = 1 << flip_y_bit
land_palette = 0 << 13
mirror_palette = 1 << 13
title_palette = 2 << 13
sprite_palette = 3 << 13
in_front = 1 << 15

| Variables lie in the upper half of the work RAM, where a short address reaches them.
first_variable = -0x8000
next_variable = first_variable
stack_top = 0xFFFFFE00

        .macro  variable name, bytes
        \name = next_variable
        next_variable = next_variable + ((\bytes + 1) & ~1)
        .endm
