#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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

// The file that `path` leads to through any links, whether or not it exists yet.
std::optional<std::string> link_target(const std::string& path) {
    constexpr int most_links = 40; // as many as the system itself follows in one name
    std::filesystem::path name = path;
    for (int links = 0; links <= most_links; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) {
            return name.string();
        }
        const std::filesystem::path next = std::filesystem::read_symlink(name, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

struct Permissions {
    mode_t mode;
    bool exact; // or left to the umask
};

constexpr Permissions new_file_permissions{0666, false};

// What a file that replaces `target` is given: the permissions of the plain file there, or those of a new one.
// Nothing if this user may not write `target`, or it is not a plain file, with `errno` saying why.
std::optional<Permissions> permissions_to_keep(const std::string& target) {
    // Opening the file is the one question that the system answers as it would for a write.
    const int file = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file == -1) {
        if (errno == ENOENT) {
            return new_file_permissions;
        }
        return std::nullopt;
    }
    struct stat attributes {};
    const bool known = fstat(file, &attributes) == 0;
    const int reason = errno;
    close(file);
    if (!known || !S_ISREG(attributes.st_mode)) {
        errno = known ? EINVAL : reason; // a device, say, which a plain file must not take the place of
        return std::nullopt;
    }
    return Permissions{attributes.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO), true};
}

// A new file, seen onto the disk, with permissions as given or as the umask leaves them.
WriteResult create_file(const std::string& path, std::span<const u8> bytes, Permissions permissions) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions.mode);
    if (file == -1) {
        return WriteResult::not_created;
    }
    const bool written =
        (!permissions.exact || fchmod(file, permissions.mode) == 0) && write_whole(file, bytes) && fsync(file) == 0;
    return close(file) == 0 && written ? WriteResult::whole : WriteResult::failed;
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
    return create_file(path, bytes, Permissions{static_cast<mode_t>(permissions), false});
}

bool replace_file(const std::string& path, std::span<const u8> bytes) {
    const auto target = link_target(path);
    if (!target) {
        return false;
    }
    const auto permissions = permissions_to_keep(*target);
    if (!permissions) {
        return false;
    }
    const std::string draft = *target + ".new" + std::to_string(getpid());
    std::remove(draft.c_str()); // only a process that was killed leaves one behind
    if (create_file(draft, bytes, *permissions) == WriteResult::whole &&
        std::rename(draft.c_str(), target->c_str()) == 0) {
        return true;
    }
    const int reason = errno;
    std::remove(draft.c_str());
    errno = reason;
    return false;
}
