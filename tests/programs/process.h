// Programs as child processes: what they print, how they end, and waiting for things to happen.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

using Command = std::vector<std::string>;

// Changes to this process's environment: "NAME=value" sets a variable, a bare "NAME" removes it.
using Environment = std::vector<std::string>;

// SDL without a display or a sound card.
inline const Environment unattended{"DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Asks again and again until the answer is yes; false if that takes longer than even a busy machine could.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

struct Outcome {
    int status; // the exit status, or minus the number of the signal that killed it
    std::string output;
    std::string errors;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

// Starts in the current folder, and never outlives this object or this process.
class Process {
public:
    explicit Process(const Command& command, const Environment& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // What it has printed so far.
    std::string output() const;
    std::string errors() const;

    bool running();
    void signal(int number);

    // Waits for its end; throws if that does not come.
    Outcome finish();

private:
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

    bool ends_eventually();

    File output_{std::tmpfile(), std::fclose};
    File errors_{std::tmpfile(), std::fclose};
    pid_t id_;
    std::optional<int> status_;
};

Outcome run(const Command& command, const Environment& environment = {});

// The output of a tool that is not under test; throws if it fails.
std::string output_of(const Command& command, const Environment& environment = {});

// The command that starts one of our own programs, through the emulator in a cross build.
Command program(const std::string& name, const Command& arguments = {});

// Where the build has put the demo cartridge.
std::string demo_cartridge();
