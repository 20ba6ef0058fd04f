/*
 * Gives a test a folder of its own, whole-file access and a way to work without root's rights.
 * `ScratchFolder` changes the current directory of the whole process, and `as_ordinary_user`, when
 * run as root, changes the owner of whatever that directory holds, so the two belong together.
 */
#include "support/files.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    std::string name = fs::temp_directory_path() / "velmorant-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make " + name);
    }
    path_ = name;
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    // Errors are dropped, since a destructor must not throw. The folder is left before it is
    // removed.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

Bytes read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

void write_file(const fs::path& path, std::span<const u8> bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::copy(bytes.begin(), bytes.end(), std::ostreambuf_iterator<char>(file));
}

int as_ordinary_user(const std::function<int()>& work) {
    constexpr uid_t nobody = 65534;
    constexpr gid_t nogroup = 65534;
    const bool is_root = geteuid() == 0;
    if (is_root) {
        const auto hand_over = [](const fs::path& path) {
            // `lchown` changes a link itself, not what it points to.
            if (lchown(path.c_str(), nobody, nogroup) != 0) {
                throw std::runtime_error("cannot hand " + path.string() + " to nobody");
            }
        };
        hand_over(".");
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
            hand_over(entry.path());
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        // The groups come first, because after `setuid` the child may no longer change them.
        if (is_root && (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0)) {
            std::abort();
        }
        try {
            // `_exit` ends the child without the test program's own clean-up. Only the low byte
            // gets through: -1 travels as 255, and the cast at the end makes it -1 again.
            _exit(work() & 0xFF);
        } catch (...) {
            std::abort(); // the child must not go on to run the other tests
        }
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        throw std::runtime_error("the ordinary user's work did not end by returning");
    }
    return static_cast<signed char>(WEXITSTATUS(status));
}
