/*
 * Passes frames from a writer to a player through a fixed ring of equal fragments. Writing fills
 * one fragment at a time and moves on when it is full. Playing follows in the same order, and each
 * advance frees the fragment played before, which is what gives a blocked writer room again.
 */
#include "amiga/fragment_ring.h"

#include <algorithm>

FragmentRing::FragmentRing(int frames_per_fragment, int fragments)
    : fragment_size_(frames_per_fragment), fragments_(fragments, {std::vector<host::StereoFrame>(fragment_size_)}) {}

std::size_t FragmentRing::write(std::span<const host::StereoFrame> frames) {
    ahi_fragment& fragment = fragments_[write_index_];
    const std::span room = std::span(fragment.buffer).subspan(fragment.length);
    const std::size_t count = std::min(frames.size(), room.size());
    std::copy_n(frames.begin(), count, room.begin());
    fragment.length += count;
    // When the ring is full this fragment is still taken, and without the first test a write of
    // nothing would move the index past it.
    if (!fragment.full && fragment.length == fragment_size_) {
        fragment.full = true;
        write_index_ = after(write_index_);
    }
    return count;
}

std::span<const host::StereoFrame> FragmentRing::next_to_play() const {
    const ahi_fragment& fragment = fragments_[play_index_];
    return std::span(fragment.buffer).first(fragment.full ? fragment.length : 0);
}

void FragmentRing::advance() {
    if (playing_) {
        fragments_[*playing_].full = false;
        fragments_[*playing_].length = 0;
    }
    playing_ = play_index_;
    play_index_ = after(play_index_);
}

// Counting the lengths, where the distance between two positions could not tell a full ring from an
// empty one.
std::size_t FragmentRing::buffered(u64 elapsed) const {
    std::size_t frames = 0;
    for (const ahi_fragment& fragment : fragments_) {
        frames += fragment.length;
    }
    // The fragment now playing is counted at its full length, so capping the elapsed time at one
    // fragment keeps a late server from driving the result below zero.
    return playing_ ? frames - static_cast<std::size_t>(std::min<u64>(elapsed, fragment_size_)) : frames;
}
