// What the sound module asks of the platform's audio output. Each program links one definition.
#pragma once

#include "common/types.h"

#include <span>

// Opens the output for the settings in velsound.h. Returns 0, or anything else for a failure.
int soundp_start();
void soundp_stop();

// The stereo samples that are queued and not yet played, or -1 if the queue cannot be read.
int soundp_samplesbuffered();

// Queues a copy of one field, waiting for room if need be. Both sides have the same length, at most
// `sound_field_capacity`.
void soundp_output(std::span<const s16> left, std::span<const s16> right);
