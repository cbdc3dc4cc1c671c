/*
 * Checks exact sample values: the shape of a period, the phase carried between calls, and silence
 * for unplayable frequencies.
 */
#include "platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(SquareWave, HalfPeriodsHighThenLow) {
    SquareWave wave(44100, 1000);
    wave.setFrequency(441);  // 100 samples a period
    std::vector<std::int16_t> samples(200);
    wave.fill(samples);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], (i % 100) < 50 ? 1000 : -1000) << "sample " << i;
}

TEST(SquareWave, PhaseCarriesAcrossBuffers) {
    SquareWave whole(8000, 100), pieces(8000, 100);
    whole.setFrequency(300);
    pieces.setFrequency(300);
    std::vector<std::int16_t> expected(999), got(999);
    whole.fill(expected);
    // At 300 / 8000 = 0.0375 periods a sample, 17 samples end at phase 0.6375, so a restart in the
    // next piece would show.
    pieces.fill(std::span(got).first(17));
    pieces.fill(std::span(got).subspan(17, 500));
    pieces.fill(std::span(got).subspan(517));
    EXPECT_EQ(got, expected);
}

TEST(SquareWave, SilentWhenOffOrOutOfHearing) {
    // 22051 is just past the limit, as twice it is 44102. The buffer starts at 7, so silence has
    // to be written.
    for (int hertz : {0, -5, 22051, 1193180}) {
        SquareWave wave(44100, 1000);
        wave.setFrequency(hertz);
        std::vector<std::int16_t> samples(64, 7);
        wave.fill(samples);
        EXPECT_EQ(samples, std::vector<std::int16_t>(64, 0)) << hertz << " Hz";
    }
}

}  // namespace
}  // namespace platform
