/*
 * Steps a ring of fragments by hand through write(), next_to_play() and advance(), checking how
 * many frames each write accepts and how many still count as buffered.
 */
#include "amiga/fragment_ring.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<host::StereoFrame, 100> silence{};

TEST(FragmentRing, AFragmentPlaysOnlyWhenFullAndIsFreeOnlyWhenTheNextPlays) {
    FragmentRing ring(100, 2);
    EXPECT_EQ(ring.write(std::span(silence).first(60)), 60U);
    EXPECT_TRUE(ring.next_to_play().empty());

    // A write stops at the end of a fragment: 40 frames complete the first, although the second is
    // free.
    EXPECT_EQ(ring.write(silence), 40U);
    EXPECT_EQ(ring.next_to_play().size(), 100U);
    EXPECT_EQ(ring.write(silence), 100U);

    ring.advance();
    EXPECT_EQ(ring.write(silence), 0U);
    ring.advance();
    EXPECT_TRUE(ring.next_to_play().empty());
    EXPECT_EQ(ring.write(silence), 100U);
}

TEST(FragmentRing, CountsAtMostThePlayingFragmentAsPlayed) {
    FragmentRing ring(100, 3);
    for (int i = 0; i < 3; ++i) {
        ring.write(silence);
    }
    EXPECT_EQ(ring.buffered(1000), 300U) << "nothing has been sent";

    ring.advance();
    EXPECT_EQ(ring.buffered(30), 270U);
    // The count is capped at one fragment, 300 - 100. Cut to 32 bits it would be 0 and give 300.
    EXPECT_EQ(ring.buffered(u64{1} << 32), 200U);

    ring.advance();
    ring.write(silence);
    EXPECT_EQ(ring.buffered(0), 300U) << "a full ring is not an empty one";
}

} // namespace
