/*
 * Makes square-wave samples by stepping a phase kept between calls.
 */
#include "platform/window/square_wave.h"

#include <algorithm>

namespace platform {

void SquareWave::fill(std::span<std::int16_t> out) {
    if (hertz_ <= 0 || sampleRate_ <= 0 || hertz_ * 2 > sampleRate_) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    const double step = static_cast<double>(hertz_) / sampleRate_;
    for (std::int16_t& sample : out) {
        sample = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
        phase_ += step;
        // The guard above keeps step at or below 0.5, so one subtraction brings the phase back
        // under 1.
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

}  // namespace platform
