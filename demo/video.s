| The VDP: setting it up, drawing on the planes, listing sprites, and the two interrupts.

max_sprites = 80
sprite_entry_size = 8
sprite_link = 3                         | where an entry holds the number of the next
sprite_origin = 128                     | a sprite's coordinates at the screen's top left corner
palette_size = 2 * 16
line_colours_size = 2 * screen_height

mode2_blank = reg_mode2 + mode2_mega_drive + mode2_dma + mode2_vint

| The next field, as the main loop prepares it.
        variable palettes, 4*palette_size
        variable line_scrolls, 4*screen_height          | plane A's and plane B's for each line
        variable sprites, max_sprites*sprite_entry_size
        variable sprite_count, 2
        variable field_ready, 2

| The backdrop's colour on each line, twice: one table is shown while the other is filled.
        variable line_colours, 2*line_colours_size
        variable hidden_line_colours, 2                 | the offset of the one being filled

| Gives the VDP a command for an address in one of its memories.
        .macro  vdp_command command, address=0
        move.l  #\command + ((\address & 0x3FFF) << 16) + (\address >> 14), vdp_control
        .endm

| Copies from the cartridge or the work RAM to one of the VDP's memories. Changes d0.
        .macro  dma source, bytes, command, address=0
        move.w  #reg_dma_length_low + ((\bytes >> 1) & 0xFF), vdp_control
        move.w  #reg_dma_length_high + (\bytes >> 9), vdp_control
        move.l  #\source, d0
        bsr     set_dma_source
        vdp_command \command+start_dma, \address
        .endm

| d0.l: the address
set_dma_source:
        andi.l  #0xFFFFFF, d0
        lsr.l   #1, d0
        .irp    register, reg_dma_source_low, reg_dma_source_middle, reg_dma_source_high
        move.w  #\register, -(sp)
        move.b  d0, 1(sp)
        move.w  (sp)+, vdp_control
        lsr.l   #8, d0
        .endr
        rts

vdp_settings:
        .word   reg_mode1 + mode1_full_colour
        .word   mode2_blank
        .word   reg_mode3 + mode3_line_scroll
        .word   reg_mode4 + mode4_40_cells
        .word   reg_plane_a + (plane_a >> 10)
        .word   reg_plane_b + (plane_b >> 13)
        .word   reg_plane_size + plane_size_64_by_32
        .word   reg_sprite_table + (sprite_table >> 9)
        .word   reg_scroll_table + (scroll_table >> 10)
        .word   reg_window_x, reg_window_y              | no window
        .word   reg_backdrop                            | the first colour of the first palette
        .word   reg_hint_interval                       | every line
        .word   reg_increment + 2
        .word   0

| Leaves the screen black, the planes empty and the patterns loaded.
init_video:
        moveq   #0x0F, d0               | every console but the first keeps its VDP locked until told this
        and.b   io_version, d0
        beq.s   1f
        move.l  console_name, vdp_lock
1:      tst.w   vdp_control             | drops a command that the reset button cut in half

        lea     vdp_settings(pc), a0
2:      move.w  (a0)+, vdp_control
        tst.w   (a0)
        bne.s   2b

        dma     palettes, 4*palette_size, write_cram
        vdp_command write_vsram
        move.l  #0, vdp_data
        vdp_command write_vram, plane_a
        bsr.s   clear_plane
        vdp_command write_vram, plane_b
        bsr.s   clear_plane
        dma     patterns, pattern_count*pattern_size, write_vram
        rts

clear_plane:
        lea     vdp_data, a0
        moveq   #0, d0
        move.w  #plane_rows * plane_row_size / 4 - 1, d1
1:      move.l  d0, (a0)
        dbra    d1, 1b
        rts

| d0.w: the address in video RAM that the data port is to write to. Changes no register.
seek_vram:
        move.l  d0, -(sp)
        andi.l  #0xFFFF, d0
        lsl.l   #2, d0
        lsr.w   #2, d0
        swap    d0
        ori.l   #write_vram, d0
        move.l  d0, vdp_control
        move.l  (sp)+, d0
        rts

| Draws a picture on a plane, upside down if its attributes say so. Changes d0-d6 only.
| d0.w: the address of the top left cell, d1.w: the first pattern and attributes, d2.w: columns, d3.w: rows
draw_picture:
        move.w  #plane_row_size, d4     | from one pattern's cell to the next one's
        subq.w  #1, d3
        btst    #flip_y_bit, d1
        beq.s   .Lnext_column
        move.w  d3, d5
        mulu    d4, d5
        add.w   d5, d0
        neg.w   d4
.Lnext_column:
        move.w  d0, d6
        move.w  d3, d5
1:      bsr.s   seek_vram
        move.w  d1, vdp_data
        addq.w  #1, d1
        add.w   d4, d0
        dbra    d5, 1b
        move.w  d6, d0
        addq.w  #2, d0
        subq.w  #1, d2
        bne.s   .Lnext_column
        rts

| Writes capitals and spaces on a plane. Changes d2 and a1 only.
| d0.w: the address of the first cell, d1.w: attributes, a1: the text, ended by 0
draw_text:
        bsr.s   seek_vram
1:      moveq   #0, d2
        move.b  (a1)+, d2
        beq.s   3f
        subi.w  #'A', d2
        bcc.s   2f
        moveq   #-letters, d2           | the blank pattern
2:      addi.w  #letters, d2
        add.w   d1, d2
        move.w  d2, vdp_data
        bra.s   1b
3:      rts

| Between begin_sprites and end_sprites, a5 points to the next free entry.
begin_sprites:
        lea     sprites, a5
        clr.w   sprite_count
        rts

| Chooses a sprite's size in cells for add_sprite.
        .macro  sprite_size columns, rows
        moveq   #4 * (\columns - 1) + \rows - 1, d3
        .endm

| Adds a sprite behind those already listed. Changes no register but a5.
| d0.w: x, d1.w: y, d2.w: the first pattern and attributes, d3.b: the size
add_sprite:
        cmpi.w  #max_sprites, sprite_count
        beq.s   1f
        addq.w  #1, sprite_count
        move.w  d1, (a5)
        addi.w  #sprite_origin, (a5)+
        move.b  d3, (a5)+
        move.b  sprite_count + 1, (a5)+
        move.w  d2, (a5)+
        move.w  d0, (a5)
        addi.w  #sprite_origin, (a5)+
1:      rts

end_sprites:
        clr.b   sprite_link - sprite_entry_size(a5)
        rts

| Waits until the vertical interrupt has taken the prepared field.
show_field:
        st      field_ready
1:      tst.b   field_ready
        bne.s   1b
        rts

vertical_interrupt:
        move.l  d0, -(sp)
        tst.b   field_ready
        beq     1f
        dma     palettes, 4*palette_size, write_cram
        dma     line_scrolls, 4*screen_height, write_vram, scroll_table
        dma     sprites, max_sprites*sprite_entry_size, write_vram, sprite_table
        eori.w  #line_colours_size, hidden_line_colours
        move.w  #reg_mode1 + mode1_full_colour + mode1_hint, vdp_control
        move.w  #mode2_blank + mode2_display, vdp_control
        sf      field_ready
1:      lea     line_colours + line_colours_size, a6
        suba.w  hidden_line_colours, a6
        move.l  (sp)+, d0
        rte

| Sky and lake are the backdrop, given a new colour before each line.
horizontal_interrupt:
        vdp_command write_cram
        move.w  (a6)+, vdp_data
        rte
