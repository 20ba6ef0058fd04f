// Ways to listen to a run of samples.
#pragma once

#include "common/types.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

using Samples = std::vector<s16>;

constexpr int sample_rate = 22050;

inline int peak(std::span<const s16> samples) {
    int highest = 0;
    for (const s16 sample : samples) {
        highest = std::max(highest, std::abs(sample));
    }
    return highest;
}

// The frequency in Hz of a wave that rises through `middle` once a period; 0 if there is no such wave.
inline double pitch(std::span<const s16> samples, int middle = 0) {
    std::vector<double> rises;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < middle && samples[i] >= middle) {
            const double overshoot = static_cast<double>(samples[i] - middle) / (samples[i] - samples[i - 1]);
            rises.push_back(static_cast<double>(i) - overshoot);
        }
    }
    return rises.size() < 2 ? 0 : sample_rate * static_cast<double>(rises.size() - 1) / (rises.back() - rises.front());
}

// Folds `samples` into a running fingerprint.
inline u32 fingerprint(u32 hash, std::span<const s16> samples) {
    for (const s16 sample : samples) {
        hash = (hash ^ static_cast<u16>(sample)) * 16777619;
    }
    return hash;
}
