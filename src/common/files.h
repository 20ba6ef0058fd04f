// Whole files: reading one into memory, and writing one without putting what it held at risk.
#pragma once

#include "common/types.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// Nothing if there is no such file; 0 for anything but a plain one.
std::optional<u64> file_size(const char* path);

// That many zeros. Throws `std::bad_alloc` for a size beyond the memory, or beyond 32 bits.
std::vector<u8> file_buffer(u64 size);

enum class ReadResult { whole, not_opened, failed, cut_short, overfull };

// Fills `bytes` from the start of the file. Unless it is read whole, `errno` says why.
ReadResult read_file_into(const char* path, std::span<u8> bytes);

enum class WriteResult { whole, not_created, failed };

// Creates a file where there is none, and sees it onto the disk. A failed write leaves what it got to.
WriteResult write_new_file(const std::string& path, std::span<const u8> bytes, unsigned permissions);

// Puts a new file in place only once all of it is on the disk. A link leads to the file that is replaced, which
// keeps its permissions; one that this user may not write, or that is not a plain file, is refused. On failure
// `errno` says why, and whatever was at `path` is still there.
bool replace_file(const std::string& path, std::span<const u8> bytes);
