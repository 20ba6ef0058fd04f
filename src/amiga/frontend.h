// What the two front ends do alike: opening their screen, and reporting what ends the program.
// `ui_err` is defined here for both; it closes down through their `ui_final`.
#pragma once

#include "host/screen.h"

#include <memory>
#include <optional>
#include <string>

// Whether the current field is drawn, or skipped.
extern bool ui_plotfield;

// The host's own choice of mode. If there is none, a line on the standard output says so.
std::optional<host::ScreenMode> frontend_bestmode(const host::ModeFilter& filter);

// A screen with its window. Null if either does not open, after a line that says which.
std::unique_ptr<host::Screen> frontend_openscreen(const host::ScreenMode& mode, int banks, const std::string& title);

// Reports what `vel_loadimage` returned.
void frontend_loadfailed(const char* message);
