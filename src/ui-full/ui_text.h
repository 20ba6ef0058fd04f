// Text in the drawing bank: white on black, in cells of 6x10 pixels.
#pragma once

#include <string_view>

// Turns the built-in font into screen pixels, once, so that writing a character is a plain copy.
void ui_unpackfont();

// Writes from the cell whose top left corner is (x, y), and returns the x after the text. Cells that do not
// lie wholly in the bank are left out.
int ui_plotstring(std::string_view text, int x, int y);
