// The audio server. The main task writes frames into a ring of fragments; a second task sends each
// full fragment to the audio device and hands it back when it has been played. Waiting for a free
// fragment is what holds the emulation to real time.
#pragma once

#include "host/audio.h"

#include <span>

constexpr int fields_per_fragment = 2;

// A lone fragment would be sent again while it plays.
constexpr int fewest_fragments = 2;

// Returns 0, or -1 with everything closed again.
int ahi_open(int frequency, int frames_per_fragment, int fragments);

// Waits for the fragments that the device already has. Harmless when nothing is open; the
// program's exit does it too.
void ahi_close();

// Queues the frames, waiting while the ring has no room. Does nothing when nothing is open.
void ahi_play_samples(std::span<const host::StereoFrame> frames);

// An estimate of the frames that are queued and not yet played; 0 when nothing is open.
int ahi_samples_buffered();
