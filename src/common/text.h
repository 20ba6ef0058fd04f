// ASCII text, whatever the locale.
#pragma once

#include <algorithm>
#include <string_view>

constexpr char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only a letter differs between its two cases: 'a' gives 'a' and 'A', while '5' and bytes above
// 127 come out of both unchanged.
constexpr bool is_letter(char c) {
    return to_lower(c) != to_upper(c);
}

constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, to_lower, to_lower);
}
