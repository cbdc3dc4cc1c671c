#include "analysis/expert/market_phase.h"

#include <array>
#include <cmath>

namespace plotmod {

namespace {

// One row of the raw code table: the slope's sign and the band the change lies in.
struct RawPhaseRow {
    bool fallingSlope;
    bool (*holds)(double s, double delta);
    std::int16_t code;
};

constexpr std::array<RawPhaseRow, 9> kRawPhase{{
    {true, [](double s, double d) { return d < s; }, 4},
    {true, [](double s, double d) { return s <= d && d < 0; }, 5},
    {true, [](double s, double d) { return 0 <= d && d < -s; }, 6},
    {true, [](double s, double d) { return d >= -s; }, 1},
    {false, [](double s, double d) { return d > s; }, 1},
    {false, [](double s, double d) { return 0 < d && d <= s; }, 2},
    {false, [](double s, double d) { return d <= 0 && -d < 0.3 * s; }, 2},
    {false, [](double s, double d) { return d <= 0 && 0.3 * s <= -d && -d < s; }, 3},
    {false, [](double s, double d) { return d <= 0 && -d >= s; }, 4},
}};

// The previous day's phase turns some raw codes into the phase that follows it.
struct PhaseAdjustment {
    std::int16_t raw;
    std::array<std::int16_t, 3> previous;  // 0 ends the list
    std::int16_t adjusted;
};

constexpr std::array<PhaseAdjustment, 7> kPhaseAdjustments{{
    {2, {4, 5, 0}, 6},
    {2, {6, 0, 0}, 1},
    {3, {4, 5, 0}, 5},
    {3, {6, 0, 0}, 4},
    {5, {1, 2, 3}, 4},
    {6, {1, 2, 0}, 2},
    {6, {3, 0, 0}, 1},
}};

std::int16_t rawPhase(int s, int delta) {
    const bool falling = s < 0;
    for (const RawPhaseRow& row : kRawPhase) {
        if (row.fallingSlope == falling && row.holds(s, delta)) return row.code;
    }
    return 4;  // the rows cover every pair of whole numbers
}

}  // namespace

int esaSlope(float today, float yesterday) {
    const double t = today;
    return static_cast<int>(std::trunc((t - yesterday) / t * 10000.0));
}

std::int16_t classifyPhase(int s, int delta, std::int16_t previousPhase) {
    const std::int16_t raw = rawPhase(s, delta);
    for (const PhaseAdjustment& row : kPhaseAdjustments) {
        if (row.raw != raw) continue;
        for (std::int16_t p : row.previous) {
            if (p != 0 && p == previousPhase) return row.adjusted;
        }
    }
    return raw;
}

}  // namespace plotmod
