#include "host/backend.h"
#include "host/sdl/window.h"

namespace host {

namespace {

constexpr int cancelled = -1;

std::string label_of(const ScreenMode& mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + ", " +
           std::to_string(depth_of(mode.format)) + " bits";
}

// The index of the chosen label, or `cancelled`. Return chooses the first, and Esc cancels.
int run_dialog(const std::string& title, const std::vector<std::string>& labels) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const std::string& label : labels) {
        const Uint32 flags = buttons.empty() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back({flags, static_cast<int>(buttons.size()), label.c_str()});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, cancelled, "Cancel"});

    SDL_MessageBoxData dialog{};
    dialog.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    dialog.title = title.c_str();
    dialog.message = "Choose a screen mode";
    dialog.numbuttons = static_cast<int>(buttons.size());
    dialog.buttons = buttons.data();

    int choice = cancelled;
    if (SDL_ShowMessageBox(&dialog, &choice) != 0) {
        sdl::report_failure("No dialog");
        return cancelled;
    }
    return choice;
}

} // namespace

std::optional<ScreenMode> backend::ask_for_mode(const std::string& title, std::span<const ScreenMode> choices) {
    const sdl::Subsystem video(SDL_INIT_VIDEO);
    if (!sdl::check_display(video)) {
        return std::nullopt;
    }
    std::vector<std::string> labels;
    for (const ScreenMode& mode : choices) {
        labels.push_back(label_of(mode));
    }
    const int choice = run_dialog(title, labels);
    return choice != cancelled ? std::optional(choices[choice]) : std::nullopt;
}

} // namespace host
