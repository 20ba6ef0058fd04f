// The entry of both programs; the front end that is linked does the rest.
#include "common/ui.h"
#include "core/velmorant.h"

#include <csignal>

int main(int argc, char** argv) {
    if (const int status = ui_init(argc, argv); status != 0) {
        return status;
    }
    vel_init();
    std::signal(SIGINT, vel_sighandler);
    // A file that outgrows the size limit is a failed write to report, not the end of the game.
    std::signal(SIGXFSZ, SIG_IGN);
    return ui_loop();
}
