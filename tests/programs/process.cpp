/*
 * Runs programs as child processes that write into temporary files, so what they print can be read
 * at any time and no full pipe can block them. spawn forks and starts the program, and running()
 * collects its status once it has ended. Signalling, finishing and destroying a Process all rely
 * on running() to know whether the child is still there. The free functions at the end run a
 * command in one call or put together the command for one of our own programs.
 */
#include "programs/process.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iomanip>
#include <stdexcept>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Splits at the first '=', so "A=b=c" sets A to "b=c", and "A=" sets A to an empty value instead
// of removing it.
void change_environment(const Environment& environment) {
    for (const std::string& change : environment) {
        const auto mark = change.find('=');
        if (mark == std::string::npos) {
            unsetenv(change.c_str());
        } else {
            setenv(change.substr(0, mark).c_str(), change.substr(mark + 1).c_str(), 1);
        }
    }
}

// Takes the command by value, because execvp wants pointers to writable characters. They point
// into this copy, which lives until the new program replaces the child, and the list must end with
// a null pointer.
pid_t spawn(Command command, const Environment& environment, std::FILE* output, std::FILE* errors) {
    std::vector<char*> words;
    for (std::string& word : command) {
        words.push_back(word.data());
    }
    words.push_back(nullptr);

    // A temporary file that could not be created counts as a failed fork, so no child is started
    // without a place for its output.
    const pid_t id = output != nullptr && errors != nullptr ? fork() : -1;
    if (id < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    if (id == 0) {
        // Stays in force across execvp, so the child dies even if this process crashes and no
        // destructor runs.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::signal(SIGINT, SIG_DFL); // a shell's background jobs inherit it as ignored
        dup2(fileno(output), STDOUT_FILENO);
        dup2(fileno(errors), STDERR_FILENO);
        // Done after the fork, so this process keeps its own environment.
        change_environment(environment);
        execvp(words.front(), words.data());
        // Reached only if execvp fails. The message lands in the child's error file, and 127 is
        // what a shell reports too. _exit leaves out the exit handlers and the unwritten buffers
        // inherited from the parent.
        std::perror(words.front());
        _exit(127);
    }
    return id;
}

// Leaves the file position alone, since the child shares it.
std::string contents(std::FILE* file) {
    std::string text;
    std::array<char, 0x10000> chunk;
    // Reads on from what has been collected: 70000 bytes come as 65536, then 4464, then 0, which
    // ends the loop.
    for (ssize_t count = 0; (count = pread(fileno(file), chunk.data(), chunk.size(), text.size())) > 0;) {
        text.append(chunk.data(), count);
    }
    return text;
}

} // namespace

bool eventually(const std::function<bool()>& condition) {
    // The time is looked at only after a failed check, so the condition is asked at least once,
    // and a slow one can overrun the limit.
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "status " << outcome.status << ", output " << std::quoted(outcome.output) << ", errors "
                  << std::quoted(outcome.errors);
}

// The files are declared before id_ and so are open when spawn needs them. Changing the order of
// the members would break this.
Process::Process(const Command& command, const Environment& environment)
    : id_(spawn(command, environment, output_.get(), errors_.get())) {}

// Asked first, so that a server can remove its socket.
Process::~Process() {
    signal(SIGTERM);
    if (!ends_eventually()) {
        signal(SIGKILL);
        // Collects the killed child, which would otherwise remain as a zombie.
        waitpid(id_, nullptr, 0);
    }
}

std::string Process::output() const {
    return contents(output_.get());
}

std::string Process::errors() const {
    return contents(errors_.get());
}

bool Process::running() {
    // Once waitpid has returned the status, the number may pass to another process, so it is not
    // asked again. Until then the child keeps its number even when dead, which is why signal()
    // checks here before it calls kill. A child killed by SIGKILL gets -9.
    if (int state = 0; !status_ && waitpid(id_, &state, WNOHANG) == id_) {
        status_ = WIFEXITED(state) ? WEXITSTATUS(state) : -WTERMSIG(state);
    }
    return !status_;
}

void Process::signal(int number) {
    if (running()) {
        kill(id_, number);
    }
}

bool Process::ends_eventually() {
    return eventually([this] { return !running(); });
}

Outcome Process::finish() {
    if (!ends_eventually() || !status_) {
        throw std::runtime_error("the program does not end; it printed:\n" + output() + errors());
    }
    return {*status_, output(), errors()};
}

Outcome run(const Command& command, const Environment& environment) {
    return Process(command, environment).finish();
}

std::string output_of(const Command& command, const Environment& environment) {
    const Outcome outcome = run(command, environment);
    if (outcome.status != 0) {
        throw std::runtime_error(command.front() + " failed: " + outcome.errors);
    }
    return outcome.output;
}

Command program(const std::string& name, const Command& arguments) {
    Command command{BUILD_FOLDER "/" + name};
#ifdef EMULATOR
    // The emulator goes in front, so that it receives the program's path and then the program's
    // own arguments.
    command.insert(command.begin(), EMULATOR);
#endif
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::string demo_cartridge() {
    return BUILD_FOLDER "/demo.bin";
}
