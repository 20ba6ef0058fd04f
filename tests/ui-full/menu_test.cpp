/*
 * Works the panel and the menus of the full front end by keys and reads the result back from the
 * pixels on the screen, from the emulator's memory and from the files written. The three fixture
 * names are one class and only sort the tests. A body given to play() runs alongside the program,
 * and tap() feeds it keys in order, so a list of keys is a path through the menus. State and
 * screenshot files take their names from the cartridge, idle.bin unless a test renames it.
 */
#include "core/mem68k.h"
#include "cpu68k/cpu68k.h"
#include "support/tiny_cartridge.h"
#include "ui-full/font.h"
#include "ui-full/player.h"
#include "ui-full/ui-console.h"
#include "ui-full/ui_text.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <sys/resource.h>
#include <utime.h>

namespace {

using Panel = FullFrontEnd;
using Menus = FullFrontEnd;
using Screenshots = FullFrontEnd;

std::string news(const std::string& text) {
    return text + "\n\nPress any key to continue";
}

// The text of a page starts at (160, 120), and its lines are 53 characters wide.
std::string title() {
    return text_at(160, 120, 53);
}

std::string time_of_day() {
    const std::time_t now = std::time(nullptr);
    std::array<char, 8> text{};
    // strftime gives the number of characters written, so the string ends after the minutes.
    return {text.data(), std::strftime(text.data(), text.size(), "%H:%M", std::localtime(&now))};
}

void append(Bytes& image, const Rgb& colour) {
    for (const u32 component : {colour.red, colour.green, colour.blue}) {
        // Five bits become eight by a factor of 8, so 24 gives 192 and the full 31 gives 248, not
        // 255.
        image.push_back(component * 8);
    }
}

TEST(Font, EveryPrintableCharacterHasAGlyphOfItsOwn) {
    std::set<Bytes> glyphs;
    for (int code = ' '; code <= '~'; ++code) {
        const u8* rows = &velmorant_font[code * glyph_height];
        EXPECT_TRUE(glyphs.emplace(rows, rows + glyph_height).second) << static_cast<char>(code);
    }
}

TEST_F(Panel, ShowsTheCartridgeTheClockAndTheLogoInItsFrame) {
    Bytes image = tiny_cartridge();
    std::fill(&image[0x100], &image[tiny_cartridge_start], ' ');
    const auto put = [&](int offset, std::string_view text) { std::ranges::copy(text, &image[offset]); };
    put(0x120, "Home");
    put(0x150, "Abroad");
    put(0x180, "GM 12345678-00");
    put(0x1F0, "U");
    write_file(cartridge, image);

    play({"NOSOUND"}, [] {
        const std::string time_before = time_of_day();
        advance();
        // The first three characters of the field at 0x180 are passed over and ten are shown,
        // which cuts off the last 0.
        EXPECT_EQ(text_at(216, 420, 70), "12345678-0 60FE U");
        EXPECT_EQ(text_at(216, 430, 70), "Home");
        EXPECT_EQ(text_at(216, 440, 70), "Abroad");
        EXPECT_EQ(text_at(616, 0, 4), "0.35");
        // The minute may change while the frame runs, so the time before it and the time after it
        // are both right.
        const std::string clock = text_at(610, 470, 5);
        EXPECT_TRUE(clock == time_before || clock == time_of_day()) << clock;

        constexpr Rgb red{24, 0, 0};
        constexpr Rgb grey{24, 24, 24};
        for (const auto& [x, y] : {std::pair{140, 100}, {499, 379}, {0, 65}, {639, 415}, {179, 100}, {460, 379}}) {
            EXPECT_EQ(shown(x, y), red) << x << ',' << y;
        }
        // Each point lies one pixel beside a red one above, which pins the edges of the lines.
        for (const auto& [x, y] : {std::pair{141, 101}, {498, 378}, {0, 66}, {639, 416}}) {
            EXPECT_EQ(shown(x, y), grey) << x << ',' << y;
        }
    });
}

TEST_F(Panel, TextNeverLeavesTheBank) {
    desktop.row_padding = 16;
    play({"NOSOUND"}, [] {
        uip_singlebank();
        uip_clearscreen();
        uip_doublebank();
        uip_clearscreen();
        // Characters are 6 pixels wide: from 635 the first would end one pixel beyond 640, and
        // from -13 both lie left of the bank. 471 is one line too low and -1 one too high.
        for (const auto& [x, y] : {std::pair{635, 0}, {-13, 10}, {0, 471}, {0, -1}}) {
            ui_plotstring("||", x, y);
        }
        for (const u16* bank : {ui_uipinfo.bank0, ui_uipinfo.bank1}) {
            // This takes in the padding of the rows, where text beyond the right edge would land.
            EXPECT_TRUE(std::all_of(bank, bank + 480 * ui_uipinfo.pixelsperrow(), std::logical_not{}));
        }

        // From 616 just four characters fit before 640, but the position returned counts all nine:
        // 616 + 9 * 6 = 670. The character outside ASCII shows as a dot.
        EXPECT_EQ(ui_plotstring("caf\xE9 noir", 616, 470), 670);
        // text_at reads what is on show, so the bank that was written to must be brought up first.
        uip_displaybank(uip_hiddenbank);
        EXPECT_EQ(text_at(616, 470, 4), "caf.");
    });
}

TEST_F(Menus, StopTheSoundIgnoreOtherKeysAndLeaveNoTrace) {
    const std::initializer_list<std::pair<Key, const char*>> menus = {
        {Key::f2, "Load / Save state menu\n----------------------\n[1] Load state\n[2] Save state"},
        {Key::f4, "Save screen shot menu\n---------------------\n[1] Save svga screen (640x480)\n[2] Save game screen"},
        {Key::help, "Reset menu\n----------\n[1] Soft reset\n[2] Hard reset"},
        {Key::f1, "The full text is in the file LICENSE.\n\n"}};
    play({"FRAMESKIP", "1"}, [&] {
        for (const auto& [key, text] : menus) {
            // The test never lets this key go, yet the pad must be free after the menu.
            desktop.press(Key::left);
            tap({key, Key::escape, Key::enter, Key::q, Key::digit3});
            EXPECT_TRUE(menu_text().ends_with(text + std::string("\n\n[0] Return to game"))) << menu_text();
            EXPECT_EQ(host::headless::audio_frequency(), 0);

            tap({Key::digit0});
            ASSERT_FALSE(in_menu());
            EXPECT_EQ(menu_text(), "");
            EXPECT_EQ(text_at(0, 20, 12), "[F1] License");
            EXPECT_EQ(host::headless::audio_frequency(), 22050);
            EXPECT_FALSE(mem68k_cont[0].left);
        }
    });
}

TEST_F(Menus, AFunctionKeyPressedInOneCountsOnlyIfItComesLater) {
    play({"NOSOUND"}, [] {
        // F1 and F6 are both pressed while the menu of F2 is open. F1 opens nothing afterwards,
        // but F6 still takes effect once the menu is left, so the rate is 50.
        tap({Key::f2, Key::f1, Key::f6, Key::digit0});
        EXPECT_FALSE(in_menu());
        EXPECT_EQ(vdp_framerate, 50);
    });
}

TEST_F(Menus, ASoftResetLeavesTheVdpAloneAndAHardOneDoesNot) {
    play({"NOSOUND"}, [] {
        set_vdp_register(7, 5);
        advance(10);
        tap({Key::help, Key::digit1});
        // Ten frames had passed, so a lower count shows that the reset took place.
        EXPECT_LT(cpu68k_frames, 10);
        EXPECT_EQ(vdp_reg[7], 5);
        tap({Key::help, Key::digit2});
        EXPECT_EQ(vdp_reg[7], 0);
        EXPECT_FALSE(in_menu());
    });
}

TEST_F(Menus, SaveAStateListItByLocalTimeAndLoadIt) {
    play({"NOSOUND"}, [] {
        cpu68k_ram[100] = 1;
        tap({Key::f2, Key::digit2, Key::digit9});
        EXPECT_FALSE(in_menu());
        cpu68k_ram[100] = 2;

        const utimbuf times{1131368639, 1131368639};
        ASSERT_EQ(utime("idle.vs9", &times), 0);
        // In this notation the sign counts westwards, so CET-1 is one hour ahead of UTC, and a
        // file time of 13:03:59 UTC is listed as 14:03:59.
        setenv("TZ", "CET-1", 1);
        tzset();
        tap({Key::f2, Key::digit1, Key::z});
        EXPECT_EQ(title(), "Load state");
        EXPECT_EQ(text_at(160, 150, 53), "[1] empty slot");
        EXPECT_EQ(text_at(160, 230, 53), "[9] 2005-11-07 14:03:59");
        EXPECT_EQ(text_at(160, 250, 53), "[0] ...back");
        tap({Key::digit9});
        EXPECT_FALSE(in_menu());
        EXPECT_EQ(cpu68k_ram[100], 1);
    });
}

TEST_F(Menus, AFailedLoadOrSaveSaysSoAndReturnsToTheSlots) {
    // A folder that is not empty stands where the file of slot 4 would go, so it can be neither
    // opened for writing nor simply removed.
    std::filesystem::create_directories("idle.vs4/in the way");
    play({"NOSOUND"}, [] {
        tap({Key::f2, Key::digit1, Key::digit1});
        EXPECT_EQ(menu_text(), news("Failed to load file."));
        tap({Key::x});
        EXPECT_EQ(title(), "Load state");

        tap({Key::digit0, Key::digit2, Key::digit4});
        EXPECT_EQ(menu_text(), news("Failed to save file."));
        tap({Key::x});
        EXPECT_EQ(title(), "Save state");
    });
}

TEST_F(Screenshots, HoldTheFrameBeforeTheLastOrTheLastPicture) {
    desktop.row_padding = 6;
    for (const auto format : {host::PixelFormat::rgb555, host::PixelFormat::rgb565}) {
        desktop.modes = {{640, 480, format}};
        play({"NOSOUND"}, [] {
            show_noise(1);
            advance(2);
            Bytes screen;
            for (int pixel = 0; pixel < 640 * 480; ++pixel) {
                append(screen, shown(pixel % 640, pixel / 640));
            }
            // The second noise tells the two shots apart: idle.ss1 must match the screen as it was
            // before this frame, idle.ss2 the picture drawn in it.
            show_noise(2);
            advance();
            Bytes picture;
            for (int line = 0; line < 224; ++line) {
                for (const Rgb& colour : rendered_line(line)) {
                    append(picture, colour);
                }
            }

            tap({Key::f4, Key::digit1});
            EXPECT_EQ(menu_text(), news("Successfully saved idle.ss1\n(640 x 480 24 bit raw image)"));
            EXPECT_TRUE(read_file("idle.ss1") == screen);
            tap({Key::x, Key::digit2});
            EXPECT_EQ(menu_text(), news("Successfully saved idle.ss2\n(256 x 224 24 bit raw image)"));
            EXPECT_TRUE(read_file("idle.ss2") == picture);
        });
        // Or the next round would find these numbers taken and save under others.
        std::filesystem::remove("idle.ss1");
        std::filesystem::remove("idle.ss2");
    }
}

TEST_F(Screenshots, TakeAFreeNumberAndFailWithoutOneOrWithoutRoom) {
    const Bytes older = {1, 2, 3};
    // Leaves 5 as the only free number of the nine.
    for (const char number : std::string("12346789")) {
        write_file(std::string("idle.ss") + number, older);
    }
    play({"NOSOUND"}, [&] {
        tap({Key::f4, Key::digit2});
        EXPECT_EQ(title(), "Successfully saved idle.ss5");
        tap({Key::x, Key::digit2});
        EXPECT_EQ(menu_text(), news("Failed to save image."));
        EXPECT_EQ(read_file("idle.ss1"), older);

        std::filesystem::remove("idle.ss5");
        // The picture takes 256 * 224 * 3 = 172032 bytes, so the write breaks off at the limit
        // although number 5 is free again.
        const rlimit small_files{50'000, 50'000};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small_files), 0);
        tap({Key::x, Key::digit2});
        EXPECT_EQ(menu_text(), news("Failed to save image."));
    });
}

TEST_F(Screenshots, ALongNameIsShortenedToFitThePage) {
    cartridge = "The Longest Name " + std::string(90, '-') + " Ever Seen.bin";
    std::filesystem::rename("idle.bin", cartridge);
    play({"NOSOUND"}, [] {
        tap({Key::f4, Key::digit2});
        // 19 characters of message, 19 of the name, three dots, the last 8 of the name and an
        // ending of 4 make 53, the width of the page. Three more are read to show that nothing
        // follows.
        EXPECT_EQ(text_at(160, 120, 56), "Successfully saved The Longest Name --...ver Seen.ss1");
    });
}

} // namespace
