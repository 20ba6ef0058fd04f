#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>

namespace {

ReadResult read_whole(int file, std::span<u8> missing) {
    while (!missing.empty()) {
        const ssize_t count = read(file, missing.data(), missing.size());
        if (count == -1) {
            return ReadResult::failed;
        }
        if (count == 0 || static_cast<std::size_t>(count) > missing.size()) {
            errno = EIO;
            return count == 0 ? ReadResult::cut_short : ReadResult::overfull;
        }
        missing = missing.subspan(count);
    }
    return ReadResult::whole;
}

bool write_whole(int file, std::span<const u8> rest) {
    while (!rest.empty()) {
        const ssize_t count = write(file, rest.data(), rest.size());
        if (count <= 0) {
            return false;
        }
        rest = rest.subspan(count);
    }
    return true;
}

} // namespace

std::optional<u64> file_size(const char* path) {
    struct stat attributes {};
    if (stat(path, &attributes) != 0) {
        return std::nullopt;
    }
    return S_ISREG(attributes.st_mode) ? attributes.st_size : 0;
}

std::vector<u8> file_buffer(u64 size) {
    std::vector<u8> bytes;
    if (size > std::min<u64>(std::numeric_limits<u32>::max(), bytes.max_size())) {
        throw std::bad_alloc();
    }
    bytes.resize(size);
    return bytes;
}

ReadResult read_file_into(const char* path, std::span<u8> bytes) {
    const int file = open(path, O_RDONLY | O_NONBLOCK); // a pipe would wait for its writer
    if (file == -1) {
        return ReadResult::not_opened;
    }
    const ReadResult result = read_whole(file, bytes);
    close(file);
    return result;
}

WriteResult write_new_file(const std::string& path, std::span<const u8> bytes, unsigned permissions) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, permissions);
    if (file == -1) {
        return WriteResult::not_created;
    }
    const bool written = write_whole(file, bytes) && fsync(file) == 0;
    return close(file) == 0 && written ? WriteResult::whole : WriteResult::failed;
}

bool replace_file(const std::string& path, std::span<const u8> bytes) {
    constexpr unsigned whatever_the_umask_allows = 0666;
    const std::string draft = path + ".new" + std::to_string(getpid());
    std::remove(draft.c_str()); // only a process that was killed leaves one behind
    if (write_new_file(draft, bytes, whatever_the_umask_allows) == WriteResult::whole &&
        std::rename(draft.c_str(), path.c_str()) == 0) {
        return true;
    }
    const int reason = errno;
    std::remove(draft.c_str());
    errno = reason;
    return false;
}
