// The PC speaker's sound: a square wave of the frequency the timer was programmed with.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

class SquareWave {
  public:
    SquareWave(int sampleRate, std::int16_t amplitude)
        : sampleRate_(sampleRate), amplitude_(amplitude) {}

    // 0 silences it; a frequency above half the sample rate cannot be heard and is silent.
    void setFrequency(int hertz) { hertz_ = hertz; }
    int frequency() const { return hertz_; }

    // The next samples. The phase carries over from one call to the next (and across a
    // change of frequency), so that the audio device's buffers join without clicks.
    void fill(std::span<std::int16_t> out);

  private:
    int sampleRate_;
    std::int16_t amplitude_;
    int hertz_ = 0;
    double phase_ = 0.0;  // in periods, 0 … 1
};

}  // namespace platform
