// What the tests of both front ends need.
#pragma once

#include "common/ui.h"
#include "core/mem68k.h"
#include "core/velmorant.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

// Runs the front end that the test links, as `main` does. Returns the exit status.
inline int run_front_end(std::vector<std::string> words) {
    std::vector<char*> argv(words.size());
    std::ranges::transform(words, argv.begin(), [](std::string& word) { return word.data(); });
    if (const int status = ui_init(static_cast<int>(argv.size()), argv.data()); status != 0) {
        return status;
    }
    vel_init();
    std::signal(SIGINT, vel_sighandler);
    std::signal(SIGXFSZ, SIG_IGN);
    return ui_loop();
}

// The names of the buttons that a pad holds, run together.
inline std::string held_buttons(const mem68k_padstate& pad) {
    const auto name_if = [](bool held, const char* name) { return std::string(held ? name : ""); };
    return name_if(pad.a, "A") + name_if(pad.b, "B") + name_if(pad.c, "C") + name_if(pad.start, "start") +
           name_if(pad.up, "up") + name_if(pad.down, "down") + name_if(pad.left, "left") + name_if(pad.right, "right");
}
