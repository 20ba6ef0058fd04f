// Files for tests: a folder that cleans up after itself, and whole-file reads and writes.
#pragma once

#include "common/types.h"

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

using Bytes = std::vector<u8>;

// A new, empty folder that is the current directory for as long as the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Both throw if the file cannot be opened.
Bytes read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::span<const u8> bytes);

// Runs `work` in a child process as an ordinary user, and returns what it returned (-128 to 127). Root may write
// any file, so a test of what the system refuses a user means nothing as root: run as root, this first hands the
// current folder and all in it to the user nobody. Throws if the child does not end by returning.
int as_ordinary_user(const std::function<int()>& work);
