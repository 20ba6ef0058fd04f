/*
 * Turns the template into a list of items, then walks the words once from left to right and stores
 * each value as text in its item. Checks happen while storing, and required items are checked
 * after the last word, so a constructed object is consistent. The queries only look items up.
 */
#include "host/arguments.h"

#include "common/text.h"

#include <algorithm>
#include <charconv>

namespace host {

namespace {

// `std::from_chars` takes a minus but no plus, so one plus is dropped; "+-5" keeps its plus and
// fails. Empty text, trailing characters and overflow give no number.
std::optional<s32> parse_number(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    s32 number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::string quoted(std::string_view word) {
    return '"' + std::string(word) + '"';
}

} // namespace

Arguments::Arguments(std::string_view pattern, std::span<const char* const> words) {
    read_template(pattern);

    for (auto next = words.begin(); next != words.end();) {
        const std::string_view word = *next++;
        const auto equals = word.find('=');
        const auto index = index_of(word.substr(0, equals));
        if (!index) {
            // The whole word is passed on, so a file name that contains '=' still works if the
            // part before it is no keyword.
            take_by_position(word);
        } else if (Item& item = items_[*index]; equals != std::string_view::npos) {
            take_value(item, word.substr(equals + 1));
        } else if (item.kind == Kind::flag) {
            // Set directly, since `take_value` refuses switches; repeating a switch is therefore
            // harmless.
            item.value = "";
        } else {
            // The next word is the value even if it is spelled like a keyword.
            take_value(item, next != words.end() ? *next++ : "");
        }
    }

    for (const Item& item : items_) {
        if (item.kind == Kind::required && !item.value) {
            throw ArgumentMismatch(item.keyword + " is missing");
        }
    }
}

bool Arguments::has(std::string_view keyword) const {
    return word(keyword).has_value();
}

std::optional<std::string> Arguments::word(std::string_view keyword) const {
    // A keyword that the template lacks throws `std::bad_optional_access`.
    return items_[index_of(keyword).value()].value;
}

std::optional<s32> Arguments::number(std::string_view keyword) const {
    return parse_number(word(keyword).value_or(""));
}

void Arguments::read_template(std::string_view pattern) {
    while (!pattern.empty()) {
        const std::string_view entry = pattern.substr(0, pattern.find(','));
        // Each entry must end in one of the `Kind` letters, which is cast unchecked.
        items_.push_back({std::string(entry.substr(0, entry.find('/'))), static_cast<Kind>(entry.back())});
        // The last entry has no comma after it: for "SIMPLE/S" the minimum of 9 and 8 removes just
        // the 8 left.
        pattern.remove_prefix(std::min(entry.size() + 1, pattern.size()));
    }
}

void Arguments::take_by_position(std::string_view word) {
    const auto item = std::find_if(items_.begin(), items_.end(),
                                   [](const Item& each) { return each.kind == Kind::required && !each.value; });
    if (item == items_.end()) {
        throw ArgumentMismatch("Unexpected argument " + quoted(word));
    }
    take_value(*item, word);
}

void Arguments::take_value(Item& item, std::string_view value) {
    if (item.kind == Kind::flag) {
        throw ArgumentMismatch(item.keyword + " takes no value");
    }
    if (item.value) {
        throw ArgumentMismatch(item.keyword + " is given twice");
    }
    if (value.empty()) {
        throw ArgumentMismatch(item.keyword + " needs a value");
    }
    if (item.kind == Kind::number && !parse_number(value)) {
        throw ArgumentMismatch(item.keyword + " needs a 32-bit number, not " + quoted(value));
    }
    item.value = value;
}

std::optional<std::size_t> Arguments::index_of(std::string_view keyword) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (equal_ignoring_case(items_[i].keyword, keyword)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace host
