/*
 * Runs the compact front end as a whole program on the headless desktop and judges it by its exit
 * status, its output and what the desktop recorded. A test prepares keys, screen modes or failures
 * and then, as a rule, calls play(), whose hook on the key poll lets it watch the running game and
 * sends the Esc that ends it. The desktop and the emulator's variables are global, so what one run
 * sets is still there for the next unless it is reset.
 */
#include "ui-compact/ui-amiga.h"

#include "amiga/cli-amiga.h"
#include "core/mem68k.h"
#include "cpu68k/cpu68k.h"
#include "host/headless/control.h"
#include "sound/fm.h"
#include "support/front_end.h"
#include "support/tiny_cartridge.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;
using host::Key;
using host::headless::desktop;

class CompactLoop : public testing::Test {
protected:
    CompactLoop() {
        host::headless::reset();
        host::headless::set_audio_pace(host::headless::AudioPace::instant);
        write_file("game.bin", tiny_cartridge());
    }

    // Presses Esc after so many fields. `at_field_end` is called before each look at the keys.
    int play(
        int fields, std::vector<std::string> words = {}, const std::function<void()>& at_field_end = [] {}) {
        desktop.on_poll = [&] {
            at_field_end();
            // The counter still stands at 2 when the keys of the third field are looked at, so
            // play(3) sends Esc there and three pictures are shown.
            if (cpu68k_frames + 1 == fields) {
                desktop.press(Key::escape);
            }
        };
        words.insert(words.begin(), {"dorvalisk-lite", "game.bin"});
        testing::internal::CaptureStdout();
        const int status = run_front_end(words);
        YM2612Shutdown(); // or the next run could not start it
        output = testing::internal::GetCapturedStdout();
        return status;
    }

    ScratchFolder folder;
    std::string output;
};

TEST_F(CompactLoop, PlaysWithSoundUntilEscapeAndClosesEverything) {
    EXPECT_EQ(play(3), 0);
    EXPECT_EQ(output, "STANDARD INTERPRETER\n");
    EXPECT_EQ(desktop.pictures_shown, 3);
    EXPECT_FALSE(desktop.screen_open);
    EXPECT_EQ(host::headless::audio_frequency(), 0);

    play(1, {"INTERPRETER"}, [] { EXPECT_EQ(host::headless::audio_frequency(), 11025); });
    EXPECT_EQ(output, "OPTIMIZED INTERPRETER\n");
}

TEST_F(CompactLoop, TakesOneKeyMessageAFieldIntoPad1) {
    const std::vector<std::pair<Key, std::string>> keys{
        {Key::a, "A"},       {Key::s, "B"},         {Key::b, "B"},         {Key::d, "C"},
        {Key::m, "C"},       {Key::c, ""},          {Key::up, "up"},       {Key::down, "down"},
        {Key::left, "left"}, {Key::right, "right"}, {Key::enter, "start"},
    };
    // A tap is two messages, press and release, and each look at the keys takes one. The first
    // look finds nothing taken yet, hence the leading empty entry. Esc joins the end of the queue
    // in the first field, so it ends the run only after the taps.
    std::vector<std::string> expected{""};
    for (const auto& [key, button] : keys) {
        desktop.tap(key);
        expected.insert(expected.end(), {button, ""});
    }
    std::vector<std::string> seen;
    play(1, {}, [&] { seen.push_back(held_buttons(mem68k_cont[0])); });
    EXPECT_EQ(seen, expected);
}

TEST_F(CompactLoop, FrameSkipFollowsTheOptionAndThenTheDigitKeys) {
    std::string drawn;
    play(22, {"FRAMESKIP", "3"}, [&] {
        // The count since the last look is taken and cleared, so each mark stands for one field.
        drawn += std::exchange(desktop.pictures_shown, 0) == 1 ? '#' : '.';
        if (cpu68k_frames == 7) {
            desktop.press(Key::digit9);
        } else if (cpu68k_frames == 18) {
            desktop.release(Key::digit0);
        }
    });
    // With a skip of 3, fields 1, 4, 7 and 10 are drawn. The 9 pressed in field 7 then leaves out
    // 11 to 18, and the 0 released in field 18 lets 19 to 21 through.
    EXPECT_EQ(drawn, "##..#..#..#........###");
}

TEST_F(CompactLoop, FunctionKeysChooseTheRendererAndHelpShootsWhenReleased) {
    // One message is taken after each look: F6 turns the simple renderer on, Help going down
    // writes nothing, F5 turns it off, and Help coming up leaves game.pcx.
    desktop.keys = {{Key::f6, true}, {Key::help, true}, {Key::f5, true}, {Key::help, false}};
    std::vector<std::pair<bool, bool>> seen;
    play(1, {}, [&] { seen.emplace_back(ui_vdpsimple, std::filesystem::exists("game.pcx")); });
    EXPECT_EQ(seen, (decltype(seen){{false, false}, {true, false}, {true, false}, {false, false}, {false, true}}));
}

// Only lower bounds: a busy machine may take any time.
TEST_F(CompactLoop, WithoutSoundTheTimerHoldsEachPictureBack) {
    for (const char* skip : {"0", "4"}) {
        const auto start = host::Clock::now();
        // Fourteen fields have thirteen gaps between them, which makes at least 13 * 16666 =
        // 216658 microseconds, whether pictures are skipped or not.
        play(14, {"NOSOUND", "FRAMESKIP", skip});
        EXPECT_GE(host::Clock::now() - start, 13 * 16666us) << skip;
    }
}

TEST_F(CompactLoop, TheSpeedTestRuns5001FieldsAndReadsNoKeys) {
    // Were this key read, the run would end long before field 5001.
    desktop.press(Key::escape);
    EXPECT_EQ(play(1, {"SPEEDTEST", "null"}), 0);
    EXPECT_EQ(cpu68k_frames, 5001);
    EXPECT_EQ(desktop.pictures_shown, 0);

    double seconds = 0;
    double rate = 0;
    ASSERT_EQ(std::sscanf(output.c_str(), "STANDARD INTERPRETER\nTime: %lf, Frames: 5000, FPS: %lf", &seconds, &rate),
              2);
    EXPECT_NEAR(5000 / rate, seconds, 0.001);
}

TEST_F(CompactLoop, CtrlCAndClosingTheWindowEndTheSpeedTestInTheSameField) {
    const auto interrupt = [] { std::raise(SIGINT); };
    // The plus turns the lambda into a plain function pointer, so that both ways to stop have one
    // type.
    for (void (*stop)() : {+interrupt, host::headless::close_window}) {
        desktop.on_picture = [stop] {
            // The first picture calls stop. A second one aborts the child process, which then does
            // not exit with the expected 0.
            if (desktop.pictures_shown > 1) {
                std::abort();
            }
            stop();
        };
        EXPECT_EXIT(run_front_end({"dorvalisk-lite", "game.bin", "SPEEDTEST", "disp"}), testing::ExitedWithCode(0), "");
    }
}

TEST_F(CompactLoop, AScreenThatDoesNotOpenIsAFailureWithItsReason) {
    struct Case {
        std::function<void()> arrange;
        std::vector<std::string> options;
        std::string message;
    };
    const std::string wrong_mode = "You must select an 8bit screenmode with a width of 320 pixels!\n";
    const auto choose = [](host::ScreenMode mode) {
        desktop.modes.push_back(mode);
        desktop.requester_answer = mode;
    };
    for (const Case& test : std::vector<Case>{
             {[] {
                  desktop.modes = {{640, 480, host::PixelFormat::rgb565}};
              },
              {},
              "p96BestModeID failed\n"},
             {[] { desktop.screen_fails = true; }, {}, "OpenScreen failed\n"},
             {[] { desktop.window_fails = true; }, {}, "OpenWindow failed\n"},
             {[] {}, {"REQ"}, wrong_mode},
             {[&] {
                  choose({320, 240, host::PixelFormat::rgb565});
              },
              {"REQ"},
              wrong_mode},
             {[&] {
                  choose({640, 480, host::PixelFormat::indexed8});
              },
              {"REQ"},
              wrong_mode},
         }) {
        // Clears what the previous case arranged, so it has to come before arrange().
        host::headless::reset();
        test.arrange();
        EXPECT_EQ(play(1, test.options), 1);
        EXPECT_EQ(output, test.message);
        EXPECT_FALSE(desktop.screen_open);
        EXPECT_EQ(host::headless::audio_frequency(), 0);
    }

    // Only depth and width count: 320x240 in 16 bits and 640x480 in 8 bits are refused above,
    // while a height of 256 passes here.
    choose({320, 256, host::PixelFormat::indexed8});
    EXPECT_EQ(play(1, {"REQ"}), 0);
    EXPECT_EQ(desktop.requester_title, "320x240");
}

} // namespace
