// Screenshots of the compact front end, as run-length encoded PCX files of 256 colours.
#pragma once

// Saves `cmp_buf` under a name made from the cartridge's. A failure gets a line on the error stream.
void write_pcx();
