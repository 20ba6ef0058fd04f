// Matching a command line against an argument template such as "FILE/A,FREQ/N,LACE/K,SIMPLE/S".
//
// Keywords come in any case and order, as `KEY value` or `KEY=value`. /S is a switch, /N takes a
// number and /K a word. /A is a word that must be given, and the only kind whose keyword may be
// left out.
#pragma once

#include "common/types.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// `what()` tells the user what is wrong.
struct ArgumentMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // `words` is the command line without the program's name. Throws `ArgumentMismatch`.
    Arguments(std::string_view pattern, std::span<const char* const> words);

    // Each takes a keyword of the template.
    bool has(std::string_view keyword) const;
    std::optional<std::string> word(std::string_view keyword) const;
    std::optional<s32> number(std::string_view keyword) const;

private:
    enum class Kind : char { required = 'A', word = 'K', number = 'N', flag = 'S' };

    struct Item {
        std::string keyword;
        Kind kind;
        std::optional<std::string> value = {};
    };

    void read_template(std::string_view pattern);
    void take_by_position(std::string_view word);
    static void take_value(Item& item, std::string_view value);
    std::optional<std::size_t> index_of(std::string_view keyword) const;

    std::vector<Item> items_;
};

} // namespace host
