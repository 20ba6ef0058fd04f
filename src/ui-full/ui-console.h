// The full front end's main loop, and the settings that its other files share. Its entry points are those
// of common/ui.h.
#pragma once

#include "ui-full/uip-amiga.h"

extern uip_screeninfo ui_uipinfo;

extern bool ui_info;       // the panel and the figures are shown
extern bool ui_fullscreen; // the picture is doubled, over the whole screen
extern bool ui_vsync;      // each flip waits for the display's vertical blank

// Has the next two drawn frames wipe their bank and draw the panel anew.
void ui_renewbanks();
