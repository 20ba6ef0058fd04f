// What surrounds the picture: the frame and logos, the keys' help, the settings and the running figures.
#pragma once

// Draws the panel for the current settings into a cleared bank.
void ui_setupscreen();

// Draws the part of the panel that stays behind a menu.
void ui_basicbits();

// The figures that are written anew on every drawn frame. The doubled layout has no place for the skip figure.
void ui_plotfps(int frames_per_second);
void ui_plotskip(int frames_per_picture);
void ui_plotclock();
