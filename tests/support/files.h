// Files for tests: a folder that cleans up after itself, and whole-file reads and writes.
#pragma once

#include "common/types.h"

#include <filesystem>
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
