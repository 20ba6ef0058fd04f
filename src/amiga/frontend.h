// What the two front ends do alike: opening their screen, and reporting what ends the program.
#pragma once

#include "host/screen.h"

#include <cstdarg>
#include <memory>
#include <optional>
#include <string>

// The host's own choice of mode. If there is none, a line on the standard output says so.
std::optional<host::ScreenMode> frontend_bestmode(const host::ModeFilter& filter);

// A screen with its window. Null if either does not open, after a line that says which.
std::unique_ptr<host::Screen> frontend_openscreen(const host::ScreenMode& mode, int banks, const std::string& title);

// Reports what `vel_loadimage` returned.
void frontend_loadfailed(const char* message);

// The text of `ui_err`; closing down and ending the program are the caller's.
[[gnu::format(printf, 1, 0)]] void frontend_fatalreport(const char* format, std::va_list arguments);
