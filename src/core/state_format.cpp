/*
 * Builds and reads the record format in memory, without touching files or knowing what the items
 * mean. For writing, a buffer grows by one record at a time and the caller fills in the elements.
 * For reading, take cuts pieces off the front of the input, and take_text, take_record and
 * state_parse build on it. Nothing is copied while parsing, so the file's bytes must outlive the
 * records.
 */
#include "core/state_format.h"

#include "common/endian.h"
#include "common/text.h"

#include <algorithm>

namespace {

constexpr std::string_view header_line = "Velmorant 0.35 saved state\n";

// Instance, width and count.
constexpr std::size_t description_size = 6;

using Input = std::span<const u8>;

// The returned span is valid only until the next append, because growing the vector may move its
// bytes.
std::span<u8> append(std::vector<u8>& file, std::size_t size) {
    file.resize(file.size() + size);
    return std::span(file).last(size);
}

void append_name(std::vector<u8>& file, std::string_view name) {
    std::ranges::copy(name, append(file, name.size() + 1).begin());
}

// Moves `input` past the bytes taken; when too few are left, `input` stays as it was.
std::optional<Input> take(Input& input, u64 size) {
    if (size > input.size()) {
        return std::nullopt;
    }
    const Input taken = input.first(size);
    input = input.subspan(size);
    return taken;
}

// Takes the text up to `end`, and that byte too.
std::optional<std::string_view> take_text(Input& input, char end) {
    // Without an `end`, the length is all that is left, and taking one byte more fails.
    const std::size_t length = std::ranges::find(input, end) - input.begin();
    const auto text = take(input, length + 1);
    if (!text) {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(text->data()), length);
}

std::optional<state_record> take_record(Input& input) {
    const auto module = take_text(input, '\0');
    const auto item = take_text(input, '\0');
    const auto description = take(input, description_size);
    if (!module || !item || !description) {
        return std::nullopt;
    }
    const StateKey key{*module, *item, (*description)[0], (*description)[1], load_be<u32>(&(*description)[2])};
    // The product needs 64 bits: width 4 and count 0x40000000 would wrap to 0 in 32 bits and pass
    // for an empty record.
    const auto data = take(input, u64{key.width} * key.count);
    if (!data) {
        return std::nullopt;
    }
    return state_record{key, *data};
}

bool matches(const StateKey& a, const StateKey& b) {
    return a.instance == b.instance && a.width == b.width && a.count == b.count &&
           equal_ignoring_case(a.module, b.module) && equal_ignoring_case(a.item, b.item);
}

} // namespace

std::vector<u8> state_begin_file() {
    return {header_line.begin(), header_line.end()};
}

std::span<u8> state_append_record(std::vector<u8>& file, const StateKey& key) {
    append_name(file, key.module);
    append_name(file, key.item);
    const auto description = append(file, description_size);
    description[0] = key.instance;
    description[1] = key.width;
    store_be<u32>(&description[2], key.count);
    return append(file, key.width * key.count);
}

std::optional<std::vector<state_record>> state_parse(std::span<const u8> file) {
    // The first line is for people; the version that counts is in the records.
    if (!take_text(file, '\n') || file.empty()) {
        return std::nullopt;
    }
    std::vector<state_record> records;
    // This ends because a record takes at least eight bytes: two NULs and the description.
    while (!file.empty()) {
        const auto record = take_record(file);
        if (!record) {
            return std::nullopt;
        }
        records.push_back(*record);
    }
    return records;
}

std::span<const u8> state_find(std::span<const state_record> records, const StateKey& key) {
    // The search runs from the back, so the later of two records with the same key wins.
    const auto found = std::find_if(records.rbegin(), records.rend(),
                                    [&key](const state_record& record) { return matches(record.key, key); });
    return found == records.rend() ? std::span<const u8>() : found->data;
}
