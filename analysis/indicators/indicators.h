// The 24 indicators' series and the operations that recompute them. Each operation reads the
// window and the constants and recomputes its series over the whole window, writing the
// entries its indicator defines and leaving the others as they were.
#pragma once

#include <array>

#include "analysis/indicators/indicator_series.h"
#include "analysis/series_window.h"

namespace plotmod {

// The display indexes the parabolic settings' dates were last found at; kept between
// computations (0 until a date is found).
struct ParabolicIndexes {
    int longEntry = 0;
    int lowestLow = 0;
    int shortEntry = 0;
    int highestHigh = 0;
};

// Every series of the indicator menus, owned by the chart loop.
struct IndicatorSet {
    // Price averages and oscillators.
    IndicatorSeries phaseOscillator{}, movingAverage{};
    IndicatorSeries macdLine{}, macdSignal{}, macdHistogram{};
    IndicatorSeries stochastic{}, stochK{}, stochD{}, stochKD{};
    IndicatorSeries rsi{};
    // Directional movement.
    IndicatorSeries adx{}, adxr{}, dmIndex{};
    // Volume indicators.
    IndicatorSeries svma{}, volumeOscillator{}, volumeAccumPct{}, obvPct{}, moneyFlowIndex{};
    IndicatorSeries volumeSlope{}, volumeSlopeWhole{}, equalVolume{};
    IndicatorSeries pvi{}, nvi{}, pviAverage{}, nviAverage{};
    // Parabolic and ZigZag.
    IndicatorSeries paraLong{}, paraShort{}, zigzag{};
    ParabolicIndexes parabolicIndexes;
};

// The volume average of the rating pass: one float per slot.
using SlotSeries = std::array<float, kWindowSlots>;

enum class DirectionalMode { kAdx, kDmIndex };

// Price averages and oscillators.
void computePhase(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeMovingAverage(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeMacd(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeStochastic(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeSkSd(const SeriesWindow& w, const IndicatorConstants& c,
                 IndicatorSet& out);  // after d Stoc
void computeRsi(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);

// Directional movement: `adx` and `adxr`, or `dmIndex`, over period n.
float trueRange(const SeriesWindow& w, int slot);
void computeDirectionalMovement(const SeriesWindow& w, int n, DirectionalMode mode,
                                IndicatorSet& out);

// Volume indicators.
void computeSvma(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeVolumeOscillator(const SeriesWindow& w, const IndicatorConstants& c,
                             const SlotSeries& volumeAverage, IndicatorSet& out);
void computeVolumeAccumPct(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeObvPct(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeMoneyFlow(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeVolumeSlope(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeEqualVolume(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);
void computeVolumeIndexes(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);

// Parabolic stops of both sides (the cursor serves the constants dialog) and the ZigZag.
void computeParabolic(const SeriesWindow& w, const ParabolicSettings& settings, int cursor,
                      IndicatorSet& out);
void computeZigzag(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out);

}  // namespace plotmod
