// In tests without a real front end, `ui_err` throws instead of ending the program.
#pragma once

#include <stdexcept>
#include <string>

struct FatalReport : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text that `action` reports through `ui_err`; empty if it reports nothing.
template <typename Action>
std::string fatal_report_of(Action&& action) {
    try {
        action();
    } catch (const FatalReport& report) {
        return report.what();
    }
    return {};
}
