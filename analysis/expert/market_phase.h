// The market phase: a code 1 to 6 from the slope of the 07% band and the slope's change.
#pragma once

#include <cstdint>

namespace plotmod {

// The day's change of the 07% band in hundredths of a percent, truncated toward zero.
int esaSlope(float today, float yesterday);

// The phase of a day with slope `s` and slope change `delta`, after the previous day's phase.
std::int16_t classifyPhase(int s, int delta, std::int16_t previousPhase);

}  // namespace plotmod
