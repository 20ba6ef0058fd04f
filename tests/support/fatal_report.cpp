/*
 * Formats the message into 256 bytes, cutting off what does not fit, and throws it as a
 * `FatalReport`.
 */
#include "support/fatal_report.h"

#include "common/ui.h"

#include <array>
#include <cstdarg>
#include <cstdio>

void ui_err(const char* format, ...) {
    std::array<char, 256> text{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    throw FatalReport(text.data());
}
