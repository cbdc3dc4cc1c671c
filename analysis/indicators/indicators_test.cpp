// What every computation shares: it writes exactly its own entries, and no constant or
// window content makes it read outside the window or produce NaN from zeros.
#include "analysis/indicators/indicators.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "analysis/testing/indicator_test_windows.h"
#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace plotmod::fixtures;

using Member = IndicatorSeries IndicatorSet::*;

// Both tests loop over this list to find entries a computation touched without naming them in its
// row. A series left out of it would be checked by neither test, so a new member of IndicatorSet
// belongs here as well.
const std::vector<Member> kAllSeries{
    &IndicatorSet::phaseOscillator,
    &IndicatorSet::movingAverage,
    &IndicatorSet::macdLine,
    &IndicatorSet::macdSignal,
    &IndicatorSet::macdHistogram,
    &IndicatorSet::stochastic,
    &IndicatorSet::stochK,
    &IndicatorSet::stochD,
    &IndicatorSet::stochKD,
    &IndicatorSet::rsi,
    &IndicatorSet::adx,
    &IndicatorSet::adxr,
    &IndicatorSet::dmIndex,
    &IndicatorSet::svma,
    &IndicatorSet::volumeOscillator,
    &IndicatorSet::volumeAccumPct,
    &IndicatorSet::obvPct,
    &IndicatorSet::moneyFlowIndex,
    &IndicatorSet::volumeSlope,
    &IndicatorSet::volumeSlopeWhole,
    &IndicatorSet::equalVolume,
    &IndicatorSet::pvi,
    &IndicatorSet::nvi,
    &IndicatorSet::pviAverage,
    &IndicatorSet::nviAverage,
    &IndicatorSet::paraLong,
    &IndicatorSet::paraShort,
    &IndicatorSet::zigzag,
};

using Run = std::function<void(const SeriesWindow&, const IndicatorConstants&, IndicatorSet&)>;

// One table row: a callable with the common signature, and the display indexes it must write. Both
// bounds of a range are inclusive.
struct Computation {
    const char* name;
    Run run;
    struct Range {
        Member series;
        int first, last;
    };
    // A series without a range here must stay completely untouched by run.
    std::vector<Range> writes;
};

// Builds an exponential volume average with weight 0.095, starting from 0 and indexed by window
// slot, not by display index. Volumes 100, 0, 100 give 9.5, 9.5 and 0.095 * 100 + 0.905 * 9.5 =
// 18.0975.
SlotSeries averageOf(const SeriesWindow& w) {
    SlotSeries average{};
    float v = 0;
    for (int i = 0; i <= kLastSlot; ++i) {
        // Days with zero or negative volume carry the previous average forward, so INT_MIN volumes
        // never enter it.
        if (w.volume[at(i)] > 0) v = static_cast<float>(0.095 * w.volume[at(i)] + 0.905 * v);
        average[at(i)] = v;
    }
    return average;
}

// Takes the dates from the window itself, so computeParabolic can find them again in the frame.
// Each side's extreme day comes before its entrance: 55 before 60 for the long, 62 before 70 for
// the short.
ParabolicSettings settingsFor(const SeriesWindow& w) {
    ParabolicSettings s;
    s.paraLongEntryDate = w.date[at(slotOf(60))];
    s.paraLowestLowDate = w.date[at(slotOf(55))];
    s.paraShortEntryDate = w.date[at(slotOf(70))];
    s.paraHighestHighDate = w.date[at(slotOf(62))];
    return s;
}

// The table is built on the first call and shared by both tests. Lambdas adapt the functions that
// need more than the window, the constants and the output.
const std::vector<Computation>& computations() {
    static const std::vector<Computation> table{
        {"Phase", computePhase, {{&IndicatorSet::phaseOscillator, 20, 165}}},
        {"Movng Avg", computeMovingAverage, {{&IndicatorSet::movingAverage, 20, 165}}},
        {"MACDI",
         computeMacd,
         {{&IndicatorSet::macdLine, 20, 165},
          {&IndicatorSet::macdSignal, 20, 165},
          {&IndicatorSet::macdHistogram, 20, 165}}},
        {"d Stoc", computeStochastic, {{&IndicatorSet::stochastic, 0, 165}}},
        {"d Stoc and SK - SD",
         [](const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
             // computeSkSd ignores the window and reads out.stochastic, so the stochastic has to
             // be filled first in the same set.
             computeStochastic(w, c, out);
             // The moving sums reach up to 10 entries back. stochK therefore starts at 10, reading
             // the stochastic from 0, and stochD starts at 20, reading stochK from 10.
             computeSkSd(w, c, out);
         },
         {{&IndicatorSet::stochastic, 0, 165},
          {&IndicatorSet::stochK, 10, 165},
          {&IndicatorSet::stochD, 20, 165},
          {&IndicatorSet::stochKD, 20, 165}}},
        {"RSI", computeRsi, {{&IndicatorSet::rsi, 20, 165}}},
        {"ADX-ADXR",
         [](const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
             // The mode decides which series are written: this row expects adx and adxr and
             // requires dmIndex to stay untouched, and the DM Index row expects the reverse.
             computeDirectionalMovement(w, c.adxDays, DirectionalMode::kAdx, out);
         },
         {{&IndicatorSet::adx, 20, 165}, {&IndicatorSet::adxr, 20, 165}}},
        {"DM Index",
         [](const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
             computeDirectionalMovement(w, c.dmIndexDays, DirectionalMode::kDmIndex, out);
         },
         {{&IndicatorSet::dmIndex, 20, 165}}},
        {"SVMA", computeSvma, {{&IndicatorSet::svma, 20, 165}}},
        {"Vol Osc",
         [](const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
             computeVolumeOscillator(w, c, averageOf(w), out);
         },
         {{&IndicatorSet::volumeOscillator, 20, 165}}},
        {"d VA%", computeVolumeAccumPct, {{&IndicatorSet::volumeAccumPct, 20, 165}}},
        {"d OBV%", computeObvPct, {{&IndicatorSet::obvPct, 20, 165}}},
        {"Money FLW", computeMoneyFlow, {{&IndicatorSet::moneyFlowIndex, 20, 165}}},
        {"d Slope",
         computeVolumeSlope,
         {{&IndicatorSet::volumeSlope, 20, 165}, {&IndicatorSet::volumeSlopeWhole, 20, 165}}},
        {"Equal Vol", computeEqualVolume, {{&IndicatorSet::equalVolume, 20, 165}}},
        {"Volume indexes",
         computeVolumeIndexes,
         {{&IndicatorSet::pvi, 0, 165},
          {&IndicatorSet::nvi, 0, 165},
          {&IndicatorSet::pviAverage, 0, 165},
          {&IndicatorSet::nviAverage, 0, 165}}},
        {"Parabolic",
         [](const SeriesWindow& w, const IndicatorConstants&, IndicatorSet& out) {
             // The whole of both series counts as written, because computeParabolic zeroes them
             // before it follows the stops from their entrances.
             computeParabolic(w, settingsFor(w), 100, out);
         },
         {{&IndicatorSet::paraLong, 0, 165}, {&IndicatorSet::paraShort, 0, 165}}},
        {"Parabolic, dates outside the frame",
         [](const SeriesWindow& w, const IndicatorConstants&, IndicatorSet& out) {
             // When no day in the frame carries the default dates, the indexes already in
             // out.parabolicIndexes stay in force. The second test presets them, so this row shows
             // that they are brought into the frame before use.
             computeParabolic(w, ParabolicSettings{}, 100, out);
         },
         {{&IndicatorSet::paraLong, 0, 165}, {&IndicatorSet::paraShort, 0, 165}}},
        {"ZigZag", computeZigzag, {{&IndicatorSet::zigzag, 0, 165}}},
    };
    return table;
}

// Fills each series with a marker value, runs one computation and requires an entry to differ from
// the marker exactly when it lies in a listed range. This catches skipped entries as well as stray
// writes.
TEST(Indicators, EachWritesExactlyItsOwnEntries) {
    const SeriesWindow w = wavyWindow();
    const IndicatorConstants c;
    forEachCase(computations(), &Computation::name, [&](const Computation& row) {
        IndicatorSet out;
        for (Member m : kAllSeries)
            out.*m = unwrittenSeries();
        row.run(w, c, out);
        for (Member m : kAllSeries) {
            int first = 1, last = 0;  // none
            for (const auto& range : row.writes) {
                if (range.series == m) first = range.first, last = range.last;
            }
            for (int k = 0; k <= kLastVisible; ++k) {
                const bool written = k >= first && k <= last;
                EXPECT_EQ((out.*m)[at(k)] != kUnwritten, written) << "entry " << k;
            }
        }
    });
}

// Constants a dialog would refuse, and windows no loader would produce: every index stays in
// the window (the sanitizers watch), and zeros give no NaN.
TEST(Indicators, AnyConstantsAndWindowContents) {
    SeriesWindow extremes = wavyWindow();
    for (int i = 0; i <= kLastSlot; ++i) {
        // Slots 0, 1 and 2 get INT_MAX, INT_MIN and 0, and the pattern repeats. Neighbouring
        // volumes then differ by more than an int can hold.
        extremes.volume[at(i)] = i % 3 == 0 ? INT_MAX : i % 3 == 1 ? INT_MIN : 0;
    }
    SeriesWindow inverted = wavyWindow();
    for (int i = 0; i <= kLastSlot; ++i)
        std::swap(inverted.high[at(i)], inverted.low[at(i)]);
    struct Input {
        const char* name;
        SeriesWindow w;
        // False where only the run itself is tested and the results may hold NaN.
        bool nanFree;
    };
    const std::vector<Input> windows{
        {"all zero", flatWindow(0, 0, 0, 0), true}, {"flat", flatWindow(10, 10, 10, 0), true},
        {"short history", shortWavyWindow(), true}, {"extreme volumes", extremes, false},
        {"highs below lows", inverted, false},
    };
    // The values fall below, inside and above the accepted ranges, for example 1 to 200 for the
    // moving average days.
    for (int value : {SHRT_MIN, -1, 0, 1, 2, 300, SHRT_MAX}) {
        IndicatorConstants c;
        const auto v = static_cast<std::int16_t>(value);
        // The constants are set by position. One added later without another v here would not take
        // the tested value.
        c = {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v};
        for (const Input& input : windows) {
            SCOPED_TRACE(::testing::Message() << input.name << ", constants " << value);
            forEachCase(computations(), &Computation::name, [&](const Computation& row) {
                IndicatorSet out;
                // Start indexes on both sides of the frame, used when a setting's date is not
                // found. value is an int, so negating SHRT_MIN gives 32768 without overflow.
                out.parabolicIndexes = {value, -value, value, -value};
                row.run(input.w, c, out);
                // This leaves the lambda for the current row only, and the remaining rows still
                // run.
                if (!input.nanFree) return;
                for (Member m : kAllSeries) {
                    for (int k = 0; k <= kLastVisible; ++k) {
                        // A fatal check ends the row at its first NaN, so a bad series does not
                        // report each of its entries.
                        ASSERT_FALSE(std::isnan((out.*m)[at(k)])) << k;
                    }
                }
            });
        }
    }
}

}  // namespace
}  // namespace plotmod
