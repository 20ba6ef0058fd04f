// Reset, the timing of a field, the status word and the horizontal counter.
#include "cpu68k/cpu68k.h"
#include "scene.h"
#include "support/fatal_report.h"

#include <algorithm>

namespace {

using VdpTiming = VdpTest;

// The clocks per line agree with the other values: 53693100 / 7 / 60 / 262 is 487.9, and 53200000
// / 7 / 50 / 312 is 487.2, both cut to 487.
std::vector<int> timing() {
    return {vdp_clock,        vdp_framerate,  vdp_totlines,       vdp_vislines,
            vdp_visstartline, vdp_visendline, vdp_clksperline_68k};
}

void move_to_line(int line) {
    vdp_line = line;
    vdp_event = line_event_end;
    vdp_nextevent = 12;
    for (int* time : {&vdp_event_start, &vdp_event_vint, &vdp_event_hint, &vdp_event_hdisplay, &vdp_event_end}) {
        *time += line * vdp_clksperline_68k;
    }
}

// The five times are clocks from the start of the line, and the last is also the length of a line.
void expect_start_of_field() {
    EXPECT_EQ(std::vector({vdp_line, vdp_event, vdp_nextevent}), std::vector({0, line_event_start, 0}));
    EXPECT_EQ(std::vector({vdp_event_start, vdp_event_vint, vdp_event_hint, vdp_event_hdisplay, vdp_event_end}),
              std::vector({0, 38, 413, 449, 487}));
}

TEST_F(VdpTiming, FollowsTheRegionAndTheRowsOnlyWhenAsked) {
    EXPECT_EQ(timing(), std::vector({53693100, 60, 262, 224, 19, 243, 487}));
    vdp_pal = 1;
    vdp_setupvideo();
    EXPECT_EQ(timing(), std::vector({53200000, 50, 312, 224, 54, 278, 487}));

    // Sets the bit for 30 rows in register 1. The end of a field does not take it up;
    // vdp_setupvideo does, and the 16 extra lines go half above and half below: 46 to 286 instead
    // of 54 to 278.
    vdp_storectrl(0x8108);
    vdp_endfield();
    EXPECT_EQ(vdp_vislines, 224);
    vdp_setupvideo();
    EXPECT_EQ(timing(), std::vector({53200000, 50, 312, 240, 46, 286, 487}));
}

TEST_F(VdpTiming, ThirtyRowsOnNtscAreFatalButNotAtAReset) {
    vdp_storectrl(0x8108);
    EXPECT_EQ(fatal_report_of(vdp_setupvideo), "Impossible VDP mode - vertical 30 cell NTSC");
    // A reset clears the registers, so the 30 rows still set here do not stop it.
    EXPECT_EQ(fatal_report_of(vdp_reset), "");
}

TEST_F(VdpTiming, ResetInMidFieldDuringAFillLeavesAnIdleChipAtLineZero) {
    move_to_line(300);
    vdp_dmabusy = vdp_hblank = vdp_vblank = vdp_vsync = vdp_oddframe = vdp_ctrlflag = 1;
    vdp_collision = 1;
    vdp_dmabytes = 500;
    vdp_address = vdp_first = vdp_second = 0x1234;
    vdp_reset();

    expect_start_of_field();
    // The values are joined by OR, so one bit left in any of them fails the check.
    EXPECT_EQ(vdp_dmabytes | vdp_ctrlflag | vdp_address | vdp_first | vdp_second, 0);
    EXPECT_EQ(vdp_status(), 0x0200);
}

TEST_F(VdpTiming, ResetClearsTheMemoriesAndLoadsAGreyRamp) {
    vdp_vram.back() = vdp_vsram.back() = vdp_reg.back() = vdp_cram.front() = 0xFF;
    vdp_cramf.fill(0);
    vdp_reset();

    EXPECT_EQ(vdp_vram.back() | vdp_vsram.back() | vdp_reg.back(), 0);
    EXPECT_EQ(std::ranges::count(vdp_cramf, 1), vdp_colours);
    for (int i = 0; i < vdp_colours; ++i) {
        // Each step of 0x222 raises red, green and blue by one level. The ramp restarts every
        // eight colours, so colour 7 is 0xEEE and colour 8 is 0 again.
        EXPECT_EQ(make_word(vdp_cram[2 * i], vdp_cram[2 * i + 1]), i % 8 * 0x222) << i;
    }
}

TEST_F(VdpTiming, FieldsStartAtLineZeroAndAlternate) {
    // The parity flag starts at 0 after the fixture's reset, so the first field to end turns it to
    // 1 and the second back to 0.
    for (const int odd : {1, 0}) {
        move_to_line(262);
        vdp_endfield();
        expect_start_of_field();
        EXPECT_EQ(vdp_oddframe, odd);
    }
}

TEST_F(VdpTiming, StatusShowsEachSourceAndClearsTwoOfThem) {
    struct Case {
        u8* source;
        u16 first_read;
        u16 second_read;
    };
    // Bit 9, 0x200, is set in every value here. Of these six sources only vsync is cleared by the
    // read; collision, tested below, is the other.
    const std::vector<Case> cases = {
        {&vdp_pal, 0x201, 0x201},    {&vdp_dmabusy, 0x202, 0x202},  {&vdp_hblank, 0x204, 0x204},
        {&vdp_vblank, 0x208, 0x208}, {&vdp_oddframe, 0x210, 0x210}, {&vdp_vsync, 0x280, 0x200},
    };
    for (const auto& c : cases) {
        *c.source = 0xFE; // any value but 0 counts
        EXPECT_EQ(vdp_status(), c.first_read);
        EXPECT_EQ(vdp_status(), c.second_read);
        *c.source = 0;
    }
    vdp_collision = 1;
    EXPECT_EQ(vdp_status(), 0x220);
    EXPECT_EQ(vdp_status(), 0x200);
}

TEST_F(VdpTiming, HorizontalCounterClimbsSkipsAndWraps) {
    struct Case {
        int pending_event;
        int clock; // from the start of the line
        int narrow;
        int wide;
    };
    // The counter climbs to 147 or 182 over the first 413 clocks: at 206 it is 206 * 147 / 413 =
    // 73. It then jumps to 232 or 228 and reaches 256, which wraps to 0, at clock 487. At 450 it
    // is 232 + 37 * 24 / 74 = 244. The pending event decides which part applies, and a clock
    // outside that part is held at its edge.
    const std::vector<Case> cases = {
        {line_event_vint, -900, 0, 0},        {line_event_vint, 0, 0, 0},       {line_event_hint, 206, 73, 90},
        {line_event_hint, 413, 147, 182},     {line_event_hint, 414, 232, 228}, {line_event_hdisplay, 100, 232, 228},
        {line_event_hdisplay, 413, 232, 228}, {line_event_end, 450, 244, 242},  {line_event_end, 486, 255, 255},
        {line_event_end, 487, 0, 0},          {line_event_end, 500, 0, 0},      {line_event_end, -5000, 0, 0},
    };
    // On a later line, a mistake in using the clock of the field for that of the line would show.
    move_to_line(2);
    for (const Case& c : cases) {
        vdp_event = c.pending_event;
        cpu68k_clocks = vdp_event_start + c.clock;
        vdp_storectrl(0x8C00);
        EXPECT_EQ(vdp_gethpos(), c.narrow) << c.clock;
        vdp_storectrl(0x8C01);
        EXPECT_EQ(vdp_gethpos(), c.wide) << c.clock;
    }
}

} // namespace
