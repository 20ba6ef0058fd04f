/*
 * Finds the bird by the box around its red pixels, and a melody note by measuring how strongly
 * each semitone sounds in the samples.
 */
#include "support/demo.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace demo {

namespace {

double strength(std::span<const s16> samples, double hertz, int sample_rate) {
    // In single precision, because the C library's double sine uses an instruction that qemu-ppc refuses.
    const auto angle = static_cast<float>(2 * std::numbers::pi * hertz / sample_rate);
    const std::complex<double> turn = std::polar(1.0F, angle);
    std::complex<double> sum;
    // Makes the first difference 0. There must be at least one sample.
    s16 before = samples.front();
    for (const s16 sample : samples) {
        sum = sum * turn + static_cast<double>(sample - before); // differences, to be rid of the mixer's offset
        before = sample;
    }
    // Taking differences favours high notes in proportion to their frequency, and the division
    // evens that out.
    return std::abs(sum) / hertz;
}

} // namespace

std::optional<Position> find_bird(std::span<const u32> picture) {
    constexpr int width = 320;
    const int height = static_cast<int>(picture.size()) / width;
    // The box starts inside out, so a picture without the scarf gives a width of -320 and is
    // refused.
    Position low{width, height};
    Position high{0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (is_scarf(picture[y * width + x])) {
                low = {std::min(low.x, x), std::min(low.y, y)};
                // `high` lies one past the last pixel: columns 93 to 98 give 93 and 99, a side of
                // 6 and the middle 96.
                high = {std::max(high.x, x + 1), std::max(high.y, y + 1)};
            }
        }
    }
    if (high.x - low.x != scarf_size || high.y - low.y != scarf_size) {
        return std::nullopt;
    }
    return Position{(low.x + high.x) / 2, (low.y + high.y) / 2};
}

double loudest_pitch(std::span<const s16> samples, int sample_rate) {
    double loudest = 0;
    double most = 0;
    // From about 78 to 1175 Hz. Silence leaves the result at 0.
    for (int semitone = -30; semitone < 18; ++semitone) {
        const double hertz = 440 * std::exp2(semitone / 12.0);
        if (const double found = strength(samples, hertz, sample_rate); found > most) {
            most = found;
            loudest = hertz;
        }
    }
    return loudest;
}

} // namespace demo
