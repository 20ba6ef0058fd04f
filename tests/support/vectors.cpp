/*
 * Reads cases from text files, one to a line, and hands each to a check that returns what went
 * wrong. In a line such as "d0=12 1000:4e71 -> d0=13", '=' marks a register and ':' a word of
 * memory, all in hexadecimal, and what follows the arrow is the state afterwards.
 */
#include "support/vectors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr int most_failures_shown = 20;

u32 hexadecimal(const std::string& text) {
    return static_cast<u32>(std::stoul(text, nullptr, 16));
}

std::set<std::filesystem::path> text_files(const std::filesystem::path& folder) {
    // A set, so that the files are run in the order of their paths.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") {
            files.insert(entry.path());
        }
    }
    return files;
}

} // namespace

u32 VectorState::operator[](std::string_view name) const {
    return hexadecimal(fields.at(std::string(name)));
}

VectorCase parse_vector_case(const std::string& line) {
    VectorCase result;
    VectorState* state = &result.before;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const auto mark = word.find_first_of("=:");
        if (word == "->") {
            // The state afterwards begins as a copy, so a case need name only what changes.
            result.after = result.before;
            state = &result.after;
        } else if (word.at(mark) == '=') {
            state->fields[word.substr(0, mark)] = word.substr(mark + 1);
        } else {
            // The whole word can be passed for the address, since the conversion stops at the
            // colon.
            state->memory[hexadecimal(word)] = hexadecimal(word.substr(mark + 1));
        }
    }
    return result;
}

void run_vectors(const std::string& processor, const std::function<std::string(const VectorCase&)>& check) {
    const char* root = std::getenv("VELMORANT_VECTORS");
    if (root == nullptr || *root == '\0') {
        GTEST_SKIP() << "Set VELMORANT_VECTORS to the folder that holds " << processor << "/ to run these cases.";
    }
    int cases = 0;
    int failures = 0;
    for (const auto& path : text_files(std::filesystem::path(root) / processor)) {
        std::ifstream file(path);
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            if (line.empty()) {
                continue;
            }
            ++cases;
            const std::string wrong = check(parse_vector_case(line));
            // Every wrong case is counted, but only the first 20 are shown.
            if (!wrong.empty() && ++failures <= most_failures_shown) {
                ADD_FAILURE_AT(path.c_str(), number) << line << '\n' << wrong;
            }
        }
    }
    std::printf("%d cases, %d wrong\n", cases, failures);
    // A folder without cases must not pass for a success.
    EXPECT_GT(cases, 0) << "no cases in " << root << '/' << processor;
}
