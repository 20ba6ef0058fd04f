// The menus behind the function keys. Each stops the game and its sound until the player leaves it.
#pragma once

void ui_licensescreen();
void ui_statescreen();
void ui_imagescreen();
void ui_resetscreen();
