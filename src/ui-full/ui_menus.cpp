/*
 * Runs the license, state, screenshot and reset menus as blocking loops called from the main loop,
 * so no frame is emulated until one returns. Each entry point hands its page loop to `run_menu`,
 * which stops the sound, sets up a single bank and restores both banks afterwards. The loops show
 * pages and read answers through `ask`; a key that a page does not offer brings the page up again.
 * Failures and saved images are reported through `tell`, which waits for a key.
 */
#include "ui-full/ui_menus.h"

#include "core/state.h"
#include "core/velmorant.h"
#include "sound/velsound.h"
#include "ui-full/font.h"
#include "ui-full/ui-console.h"
#include "ui-full/ui_panel.h"
#include "ui-full/ui_screenshot.h"
#include "ui-full/ui_text.h"
#include "ui-full/uip_keyboard.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The lines of a page, from the top of the middle area.
using Page = std::vector<std::string>;

constexpr std::size_t page_columns = middle_width / glyph_width;
constexpr int last_slot = 9;

// Shows a page, and waits for the letter or digit that answers it.
char ask(const Page& page) {
    // Only the middle is wiped, so the frame and logos that `run_menu` drew stay up from page to
    // page.
    uip_clearmiddle();
    int y = middle_top;
    for (const std::string& line : page) {
        ui_plotstring(line, middle_left, y);
        y += glyph_height;
    }
    return uip_getchar();
}

void tell(Page news) {
    news.insert(news.end(), {"", "Press any key to continue"});
    ask(news);
}

// Gives a menu the shown bank, and the game both banks afresh afterwards.
void run_menu(void (*menu)()) {
    sound_stop();
    uip_singlebank();
    uip_clearscreen();
    ui_basicbits();
    menu();
    uip_doublebank();
    // The picture copies no longer match what the banks hold. Without a wipe of both, writing only
    // the changed pixels would leave remains of the menu on screen.
    ui_renewbanks();
    sound_start();
}

// A menu of two choices, under an underlined title.
Page menu_page(const std::string& title, const std::string& first, const std::string& second) {
    return {title, std::string(title.size(), '-'), "[1] " + first, "[2] " + second, "", "[0] Return to game"};
}

void ui_licensescreen_main() {
    const Page page = {
        "Dorvalisk - the Velmorant Mega Drive emulator",
        "Copyright (c) 2026 the Velmorant authors",
        "",
        "This is free software under the MIT License: you may",
        "use, copy, modify, merge, publish, distribute,",
        "sublicense and sell it, as long as the copyright and",
        "permission notices are included in all copies.",
        "",
        "The software is provided \"as is\", without warranty",
        "of any kind, express or implied. In no event shall",
        "the authors or copyright holders be liable for any",
        "claim, damages or other liability.",
        "",
        "The full text is in the file LICENSE.",
        "",
        "",
        "",
        "[0] Return to game",
    };
    while (ask(page) != '0') {
    }
}

void ui_resetscreen_main() {
    const Page page = menu_page("Reset menu", "Soft reset", "Hard reset");
    for (;;) {
        switch (ask(page)) {
        case '0': return;
        case '1': vel_softreset(); return;
        case '2': vel_reset(); return;
        default: break;
        }
    }
}

std::string describe_slot(int slot) {
    const std::time_t saved = state_date(slot);
    if (saved == 0) {
        return "empty slot";
    }
    std::tm local{};
    localtime_r(&saved, &local);
    std::array<char, page_columns> text{};
    // The date takes 19 characters, and `strftime` returns that count without the closing zero, so
    // the string ends where the text does. If the buffer were too small it would return 0, giving
    // an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local)};
}

Page slot_page(bool save) {
    Page page = {save ? "Save state" : "Load state", "----------", ""};
    for (int slot = 1; slot <= last_slot; ++slot) {
        page.push_back("[" + std::to_string(slot) + "] " + describe_slot(slot));
    }
    page.insert(page.end(), {"", "[0] ...back"});
    return page;
}

// Returns whether a state was loaded or saved, rather than the player going back.
bool ui_statescreen_loadsavestate(bool save) {
    for (;;) {
        // The keys '0' to '9' become 0 to 9, while letters come later in the character set: 'A'
        // gives 65 - 48 = 17.
        const int slot = ask(slot_page(save)) - '0';
        if (slot == 0) {
            return false;
        }
        if (slot > last_slot) { // a letter
            continue;
        }
        // Both calls return 0 on success. After a failure the loop shows the slots again, with
        // their dates read anew.
        if ((save ? state_save(slot) : state_load(slot)) == 0) {
            return true;
        }
        tell({save ? "Failed to save file." : "Failed to load file."});
    }
}

void ui_statescreen_main() {
    const Page page = menu_page("Load / Save state menu", "Load state", "Save state");
    // Going back from the slots leaves `done` false and shows this menu again; a finished load or
    // save ends it and resumes the game.
    for (bool done = false; !done;) {
        switch (ask(page)) {
        case '0': done = true; break;
        case '1': done = ui_statescreen_loadsavestate(false); break;
        case '2': done = ui_statescreen_loadsavestate(true); break;
        default: break;
        }
    }
}

// A line that ends in a file name. One too long for the page loses letters before the name's numbered ending.
std::string fit_to_page(std::string line) {
    constexpr std::string_view gap = "...";
    constexpr std::size_t tail = 12;
    if (line.size() > page_columns) {
        // The result is exactly `page_columns` long. If that were 50, `head` would be 50 - 3 - 12
        // = 35, and a line of 60 letters would lose the 13 after the first 35, leaving 35 + 3 + 12
        // = 50.
        const std::size_t head = page_columns - gap.size() - tail;
        line.replace(head, line.size() - head - tail, gap);
    }
    return line;
}

void take_screenshot(ImageKind kind) {
    const auto image = ui_saveimage(kind);
    if (!image) {
        tell({"Failed to save image."});
        return;
    }
    tell({
        fit_to_page("Successfully saved " + image->name),
        "(" + std::to_string(image->width) + " x " + std::to_string(image->height) + " 24 bit raw image)",
    });
}

void ui_imagescreen_main() {
    const Page page = menu_page("Save screen shot menu", "Save svga screen (640x480)", "Save game screen");
    for (;;) {
        switch (ask(page)) {
        case '0': return;
        // Saving does not leave the menu, so both kinds of image can be taken of the same halted
        // moment.
        case '1': take_screenshot(ImageKind::svga); break;
        case '2': take_screenshot(ImageKind::game); break;
        default: break;
        }
    }
}

} // namespace

void ui_licensescreen() {
    run_menu(ui_licensescreen_main);
}

void ui_statescreen() {
    run_menu(ui_statescreen_main);
}

void ui_imagescreen() {
    run_menu(ui_imagescreen_main);
}

void ui_resetscreen() {
    run_menu(ui_resetscreen_main);
}
