/*
 * Plays the full front end from the inside: the body handed to play() runs while the program does,
 * lets it go on with advance() or tap(), and between frames reads the emulator's global variables
 * and the text on the screen. Hooks on the desktop look into single pictures where a whole frame
 * is too coarse. Where the program is to fail, run() gives back its exit status and output
 * instead.
 */
#include "common/ui.h"
#include "core/mem68k.h"
#include "cpu68k/cpu68k.h"
#include "sound/velsound.h"
#include "support/front_end.h"
#include "support/tiny_cartridge.h"
#include "ui-full/player.h"
#include "vdp/vdp.h"

namespace {

using Loop = FullFrontEnd;

// Runs some frames: '#' for each that is drawn, '.' for each that is not.
std::string drawn_frames(int count) {
    std::string frames;
    for (int frame = 0; frame < count; ++frame) {
        const int before = desktop.pictures_shown;
        advance();
        frames += desktop.pictures_shown > before ? '#' : '.';
    }
    return frames;
}

std::string figures() {
    return text_at(120, 420, 8) + ", " + text_at(120, 430, 8);
}

TEST_F(Loop, FixedFrameSkipDrawsEveryNthFrameAndKeepsInterlacedPairs) {
    play({"NOSOUND", "FRAMESKIP", "3"}, [] {
        EXPECT_EQ(drawn_frames(12), "#..#..#..#..");
        // Interlaced, the two fields of a picture are drawn together, so a skip of 3 means one
        // pair in three: two frames out of six.
        set_vdp_register(12, 0x02);
        EXPECT_EQ(drawn_frames(12), "##....##....");
    });
}

TEST_F(Loop, AnInterlacedGameIsStillDrawnAfterASoftResetOnAnOddField) {
    play({"NOSOUND", "FRAMESKIP", "2"}, [] {
        set_vdp_register(12, 0x02);
        advance();
        tap({Key::help, Key::digit1});
        // Makes sure that the reset has really put the frame counter and the field out of step, or
        // the test would prove nothing.
        ASSERT_NE(cpu68k_frames % 2, vdp_oddframe);
        advance();
        EXPECT_EQ(drawn_frames(4), "####");
    });
}

TEST_F(Loop, AutomaticFrameSkipGoesByTheAudioQueue) {
    play({"NOSOUND"}, [] {
        // The test plays the part of the audio queue: at -1 the frame is left out. The fourth
        // frame is the third after the first picture, hence a skip of 03.
        for (const int feedback : {0, -1, -1, 0}) {
            sound_feedback = feedback;
            EXPECT_EQ(drawn_frames(1), feedback == 0 ? "#" : ".");
        }
        EXPECT_EQ(figures(), "FPS:  01, Skip: 03");
    });
}

TEST_F(Loop, FiguresCountTheLastSecondAtEitherRate) {
    play({"NOSOUND", "FRAMESKIP", "5"}, [] {
        // Both stretches are longer than a second, 66 frames at 60 and 55 at 50, so the figures
        // have settled: 60 / 5 = 12 and 50 / 5 = 10.
        advance(66);
        EXPECT_EQ(figures(), "FPS:  12, Skip: 05");
        tap({Key::f6});
        advance(55);
        EXPECT_EQ(figures(), "FPS:  10, Skip: 05");
    });
}

TEST_F(Loop, KeysHoldTheButtonsOfPadOneAndATapLastsOneFrame) {
    play({"NOSOUND"}, [] {
        const std::initializer_list<std::pair<Key, const char*>> cases = {
            {Key::a, "A"},         {Key::s, "B"},         {Key::b, "B"},       {Key::d, "C"},
            {Key::c, "C"},         {Key::up, "up"},       {Key::down, "down"}, {Key::left, "left"},
            {Key::right, "right"}, {Key::enter, "start"}, {Key::m, ""}};
        std::string seen;
        desktop.on_picture = [&] { seen += held_buttons(mem68k_cont[0]) + held_buttons(mem68k_cont[1]) + ";"; };
        for (const auto& [key, button] : cases) {
            seen.clear();
            tap({key});
            // The first part is the frame with the key down, the second the one with it up again.
            EXPECT_EQ(seen, std::string(button) + ";;");
        }

        seen.clear();
        desktop.press(Key::s);
        tap({Key::b});
        // In the last frame b is up again, but s still holds the same button.
        EXPECT_EQ(seen, "B;B;B;");
        // The hook refers to a string that ends with this body.
        desktop.on_picture = nullptr;
    });
}

TEST_F(Loop, FunctionKeysChangeTheSettingsInBothBanks) {
    struct Case {
        Key key;
        int x;
        int y;
        const char* before;
        const char* after;
    };
    play({"NOSOUND"}, [] {
        for (const Case& setting : {Case{Key::f6, 342, 30, "NTSC", "Pal"},
                                    {Key::f7, 342, 40, "USA/Europe", "Japan"},
                                    {Key::f8, 342, 50, "Raster (slow)", "Cell (fast)"},
                                    {Key::f9, 558, 20, "Off", "On"},
                                    {Key::f5, 342, 20, "On", ""}}) {
            EXPECT_EQ(text_at(setting.x, setting.y, 13), setting.before);
            tap({setting.key});
            EXPECT_EQ(text_at(setting.x, setting.y, 13), setting.after);
            // The next frame shows the other bank, which must have the new text too.
            advance();
            EXPECT_EQ(text_at(setting.x, setting.y, 13), setting.after);
        }
        EXPECT_EQ(vdp_framerate, 50);
        // A tap takes two frames and the advance after it one, so F9 and F5 make six.
        EXPECT_EQ(desktop.vertical_blanks, 6) << "one for each frame since F9";
    });
}

TEST_F(Loop, StaysWithPalWhileTheGameUses30Rows) {
    play({"NOSOUND"}, [] {
        set_vdp_register(1, 0x0C);
        // The first F6 goes to PAL; the second would go back and is refused, since register 1 asks
        // for 30 rows.
        tap({Key::f6, Key::f6});
        EXPECT_EQ(vdp_framerate, 50);
        EXPECT_EQ(text_at(342, 30, 4), "Pal");
        set_vdp_register(1, 0x04);
        tap({Key::f6});
        EXPECT_EQ(vdp_framerate, 60);
    });
}

TEST_F(Loop, TakesTheModeThatTheRequesterGives) {
    desktop.requester_answer = {640, 480, host::PixelFormat::rgb555};
    play({"REQ"}, [] {
        EXPECT_EQ(desktop.requester_title, "640x480");
        EXPECT_EQ(desktop.picture.mode, desktop.requester_answer);
    });
}

TEST_F(Loop, SaysWhyTheScreenDoesNotOpen) {
    const auto expect_failure = [&](const Options& options, const std::string& message) {
        const Ending ending = run(options);
        EXPECT_EQ(ending.status, 1) << ending.output;
        EXPECT_TRUE(ending.output.ends_with(message + "\n")) << ending.output;
    };
    expect_failure({"REQ"}, "You must select an 15/16bit 640x480 screenmode!");
    // Each failure stays set for the next case, so the cases go from the last step of opening back
    // to the first: the earliest step that fails is the one reported.
    desktop.window_fails = true;
    expect_failure({}, "OpenWindow failed");
    desktop.screen_fails = true;
    expect_failure({}, "OpenScreen failed");
    desktop.modes = {{640, 480, host::PixelFormat::indexed8}, {320, 240, host::PixelFormat::rgb565}};
    expect_failure({}, "p96BestModeID failed");
}

TEST_F(Loop, AFatalReportEndsWithStatusOneWhileSoundPlays) {
    // With a fixed skip of 1 every frame is drawn, so the hook set below is sure to run.
    const Ending ending = run({"FRAMESKIP", "1"}, [] {
        advance(4);
        desktop.on_picture = [] { ui_err("fault %d", 7); };
        advance();
    });
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.output, "ERROR: fault 7\n");
}

TEST_F(Loop, ClosingTheWindowEndsTheProgramInPlayAndInAMenu) {
    for (const Key key : {Key::f3, Key::f2}) {
        play({}, [=] {
            tap({key});
            host::headless::close_window();
            advance();
            // Reached only if advance() comes back, which it must not do once the window is
            // closed.
            ADD_FAILURE() << "the program went on";
        });
    }
}

TEST_F(Loop, ABreakIsHeededWhileADmaStallsTheMachineForManyFields) {
    write_file(cartridge, tiny_cartridge({
                              0x41F9, 0x00C0, 0x0004, // lea $C00004,a0
                              0x30BC, 0x8154,         // move.w #$8154,(a0): display and DMA on
                              0x20BC, 0x93FF, 0x94FF, // move.l #$93FF94FF,(a0): the greatest length
                              0x20BC, 0x4000, 0x0080, // move.l #$40000080,(a0): into the VRAM
                          }));
    play({"NOSOUND"}, [] {
        desktop.on_picture = [] {
            // The frame does not end while the transfer holds the processor, so the window is
            // closed from the picture hook.
            host::headless::close_window();
            ASSERT_LT(cpu68k_frames, 2) << "the program went on";
        };
        advance();
        ADD_FAILURE() << "the frame came to its end";
    });
}

} // namespace
