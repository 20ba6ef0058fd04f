// What the machine asks of a front end. Each program links exactly one.
#pragma once

// Parses the command line. Returns 0, or the status with which the program ends at once.
int ui_init(int argc, char** argv);

// Loads the cartridge and runs it. Returns the program's exit status.
int ui_loop();

// Called on every line with the number of the visible line that comes next; numbers outside the
// picture are to be ignored.
void ui_line(int line);

void ui_endfield();

// Reports a fatal error and ends the program.
[[noreturn, gnu::format(printf, 1, 2)]] void ui_err(const char* format, ...);

// Gives back what the front end holds, before a break or a fatal error ends the program.
void ui_final();
