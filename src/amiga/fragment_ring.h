// The audio server's ring of fragments. The writer fills them in turn; a full one belongs to the
// server until it is handed back. It has no lock of its own, and never waits.
#pragma once

#include "common/types.h"
#include "host/audio.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct ahi_fragment {
    std::vector<host::StereoFrame> buffer;
    std::size_t length = 0; // the frames written so far
    bool full = false;      // from the moment it is filled until it is handed back
};

class FragmentRing {
public:
    FragmentRing(int frames_per_fragment, int fragments);

    // Copies what fits into the fragment that is being filled, and returns how many frames that was:
    // none while the server still has that fragment.
    std::size_t write(std::span<const host::StereoFrame> frames);

    // The frames that the server is to send next; empty until their fragment is full.
    std::span<const host::StereoFrame> next_to_play() const;

    // Those frames have begun to play, so the fragment before them is handed back.
    void advance();

    // The frames not yet played, when the fragment now playing began `elapsed` frames ago.
    std::size_t buffered(u64 elapsed) const;

private:
    std::size_t after(std::size_t index) const { return (index + 1) % fragments_.size(); }

    std::size_t fragment_size_;
    std::vector<ahi_fragment> fragments_;
    std::size_t write_index_ = 0;
    std::size_t play_index_ = 0;
    std::optional<std::size_t> playing_;
};
