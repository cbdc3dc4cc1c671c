#include "analysis/indicator_catalogue.h"

#include <cstddef>

#include "analysis/indicator_constants.h"

namespace plotmod {

namespace {

struct SeriesEntry {
    SeriesId id;
    const char* name;
    IndicatorSeries IndicatorSet::*indicator;
    IndicatorSeries RatingSeries::*rating;
};

using S = IndicatorSet;

// In the order of SeriesId.
constexpr std::array<SeriesEntry, 31> kSeries{{
    {SeriesId::kNone, "", nullptr, nullptr},
    {SeriesId::kPhaseOscillator, "phaseOscillator", &S::phaseOscillator, nullptr},
    {SeriesId::kMovingAverage, "movingAverage", &S::movingAverage, nullptr},
    {SeriesId::kMacdLine, "macdLine", &S::macdLine, nullptr},
    {SeriesId::kMacdSignal, "macdSignal", &S::macdSignal, nullptr},
    {SeriesId::kMacdHistogram, "macdHistogram", &S::macdHistogram, nullptr},
    {SeriesId::kStochastic, "stochastic", &S::stochastic, nullptr},
    {SeriesId::kStochK, "stochK", &S::stochK, nullptr},
    {SeriesId::kStochD, "stochD", &S::stochD, nullptr},
    {SeriesId::kStochKD, "stochKD", &S::stochKD, nullptr},
    {SeriesId::kRsi, "rsi", &S::rsi, nullptr},
    {SeriesId::kAdx, "adx", &S::adx, nullptr},
    {SeriesId::kAdxr, "adxr", &S::adxr, nullptr},
    {SeriesId::kDmIndex, "dmIndex", &S::dmIndex, nullptr},
    {SeriesId::kSvma, "svma", &S::svma, nullptr},
    {SeriesId::kVolumeOscillator, "volumeOscillator", &S::volumeOscillator, nullptr},
    {SeriesId::kVolumeAccumPct, "volumeAccumPct", &S::volumeAccumPct, nullptr},
    {SeriesId::kObvPct, "obvPct", &S::obvPct, nullptr},
    {SeriesId::kMoneyFlowIndex, "moneyFlowIndex", &S::moneyFlowIndex, nullptr},
    {SeriesId::kVolumeSlope, "volumeSlope", &S::volumeSlope, nullptr},
    {SeriesId::kVolumeSlopeWhole, "volumeSlopeWhole", &S::volumeSlopeWhole, nullptr},
    {SeriesId::kEqualVolume, "equalVolume", &S::equalVolume, nullptr},
    {SeriesId::kPvi, "pvi", &S::pvi, nullptr},
    {SeriesId::kNvi, "nvi", &S::nvi, nullptr},
    {SeriesId::kPviAverage, "pviAverage", &S::pviAverage, nullptr},
    {SeriesId::kNviAverage, "nviAverage", &S::nviAverage, nullptr},
    {SeriesId::kParaLong, "paraLong", &S::paraLong, nullptr},
    {SeriesId::kParaShort, "paraShort", &S::paraShort, nullptr},
    {SeriesId::kZigzag, "zigzag", &S::zigzag, nullptr},
    {SeriesId::kAccumDist, "accumDist", nullptr, &RatingSeries::accumDist},
    {SeriesId::kObv, "obv", nullptr, &RatingSeries::obv},
}};

const SeriesEntry& entryOf(SeriesId id) {
    const auto i = static_cast<std::size_t>(id);
    return i < kSeries.size() ? kSeries[i] : kSeries[0];
}

// The computations of the items, as the refresh order runs them.
void phase(const IndicatorInputs& in, IndicatorSet& out) {
    computePhase(in.window, in.constants, out);
}
void svma(const IndicatorInputs& in, IndicatorSet& out) {
    computeSvma(in.window, in.constants, out);
}
void volumeOscillator(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeOscillator(in.window, in.constants, in.rating.volumeAverage, out);
}
void volumeAccumPct(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeAccumPct(in.window, in.constants, out);
}
void obvPct(const IndicatorInputs& in, IndicatorSet& out) {
    computeObvPct(in.window, in.constants, out);
}
void movingAverage(const IndicatorInputs& in, IndicatorSet& out) {
    computeMovingAverage(in.window, in.constants, out);
}
// SK - SD smooths the stochastic, so both run together.
void stochastics(const IndicatorInputs& in, IndicatorSet& out) {
    computeStochastic(in.window, in.constants, out);
    computeSkSd(in.window, in.constants, out);
}
void adx(const IndicatorInputs& in, IndicatorSet& out) {
    computeDirectionalMovement(in.window, in.constants.adxDays, DirectionalMode::kAdx, out);
}
void rsi(const IndicatorInputs& in, IndicatorSet& out) {
    computeRsi(in.window, in.constants, out);
}
void moneyFlow(const IndicatorInputs& in, IndicatorSet& out) {
    computeMoneyFlow(in.window, in.constants, out);
}
void macd(const IndicatorInputs& in, IndicatorSet& out) {
    computeMacd(in.window, in.constants, out);
}
void volumeSlope(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeSlope(in.window, in.constants, out);
}
void equalVolume(const IndicatorInputs& in, IndicatorSet& out) {
    computeEqualVolume(in.window, in.constants, out);
}
void parabolic(const IndicatorInputs& in, IndicatorSet& out) {
    computeParabolic(in.window, in.parabolic, in.cursor, out);
}
void dmIndex(const IndicatorInputs& in, IndicatorSet& out) {
    computeDirectionalMovement(in.window, in.constants.dmIndexDays, DirectionalMode::kDmIndex, out);
}
void volumeIndexes(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeIndexes(in.window, in.constants, out);
}
void zigzag(const IndicatorInputs& in, IndicatorSet& out) {
    computeZigzag(in.window, in.constants, out);
}

constexpr int kNo = kNoConstant;
using I = SeriesId;
using St = ChartStyle;
using P = PanelValue;

}  // namespace

const std::array<CatalogueItem, kMenuPages * kMenuItems> kIndicatorCatalogue{{
    {1,
     1,
     "Phase",
     kNo,
     {I::kPhaseOscillator},
     {14, 15, kNo},
     St::kHistogram,
     {I::kPhaseOscillator, I::kNone},
     P::kSeries,
     I::kPhaseOscillator,
     phase},
    {1,
     2,
     "Volume",
     kNo,
     {},
     {kNo, kNo, kNo},
     St::kVolumeBars,
     {},
     P::kVolumeThousands,
     I::kNone,
     nullptr},
    {1,
     3,
     "Split Vol",
     kNo,
     {I::kSvma},
     {7, kNo, kNo},
     St::kUpDownVolume,
     {},
     P::kSeries,
     I::kSvma,
     svma},
    {1,
     4,
     "Vol Osc",
     kNo,
     {I::kVolumeOscillator},
     {3, 4, kNo},
     St::kHistogram,
     {I::kVolumeOscillator, I::kNone},
     P::kSeries,
     I::kVolumeOscillator,
     volumeOscillator},
    {1,
     5,
     "d VA%",
     21,
     {I::kVolumeAccumPct},
     {21, kNo, kNo},
     St::kHistogram,
     {I::kVolumeAccumPct, I::kNone},
     P::kSeries,
     I::kVolumeAccumPct,
     volumeAccumPct},
    {1,
     6,
     "d OBV%",
     11,
     {I::kObvPct},
     {11, kNo, kNo},
     St::kHistogram,
     {I::kObvPct, I::kNone},
     P::kSeries,
     I::kObvPct,
     obvPct},
    {1,
     7,
     "Movng Avg",
     kNo,
     {I::kMovingAverage},
     {8, kNo, kNo},
     St::kMiniPriceBars,
     {I::kMovingAverage, I::kNone},
     P::kSeries,
     I::kMovingAverage,
     movingAverage},
    {1,
     8,
     "d Stoc",
     5,
     {I::kStochastic, I::kStochK, I::kStochD, I::kStochKD},
     {5, 16, kNo},
     St::kOscillatorNarrow,
     {I::kStochastic, I::kNone},
     P::kSeries,
     I::kStochastic,
     stochastics},
    {1,
     9,
     "ADX-ADXR",
     kNo,
     {I::kAdx, I::kAdxr},
     {18, kNo, kNo},
     St::kTwoLinesReference,
     {I::kAdx, I::kAdxr},
     P::kSeries,
     I::kAdx,
     adx},
    {1,
     10,
     "RSI",
     kNo,
     {I::kRsi},
     {9, kNo, kNo},
     St::kOscillatorWide,
     {I::kRsi, I::kNone},
     P::kSeries,
     I::kRsi,
     rsi},
    {1,
     11,
     "Money FLW",
     kNo,
     {I::kMoneyFlowIndex},
     {17, kNo, kNo},
     St::kOscillatorNarrow,
     {I::kMoneyFlowIndex, I::kNone},
     P::kSeries,
     I::kMoneyFlowIndex,
     moneyFlow},
    {1, 12, "Zoom", kNo, {}, {10, kNo, kNo}, St::kZoom, {}, P::kCursorDate, I::kNone, nullptr},

    {2,
     1,
     "MACDI",
     kNo,
     {I::kMacdLine, I::kMacdSignal, I::kMacdHistogram},
     {0, 1, 2},
     St::kTwoLines,
     {I::kMacdLine, I::kMacdSignal},
     P::kSeries,
     I::kMacdHistogram,
     macd},
    {2,
     2,
     "d Slope",
     13,
     {I::kVolumeSlope, I::kVolumeSlopeWhole},
     {13, kNo, kNo},
     St::kHistogram,
     {I::kVolumeSlope, I::kNone},
     P::kSlopeTenths,
     I::kVolumeSlopeWhole,
     volumeSlope},
    {2,
     3,
     "SVMA",
     kNo,
     {I::kSvma},
     {7, kNo, kNo},
     St::kOneLine,
     {I::kSvma, I::kNone},
     P::kSeries,
     I::kSvma,
     svma},
    {2,
     4,
     "Equal Vol",
     kNo,
     {I::kEqualVolume},
     {12, kNo, kNo},
     St::kHistogram,
     {I::kEqualVolume, I::kNone},
     P::kSeries,
     I::kEqualVolume,
     equalVolume},
    {2,
     5,
     "Acm/Dis",
     kNo,
     {I::kAccumDist},
     {kNo, kNo, kNo},
     St::kOneLine,
     {I::kAccumDist, I::kNone},
     P::kSeries,
     I::kAccumDist,
     nullptr},
    {2,
     6,
     "OBV",
     kNo,
     {I::kObv},
     {kNo, kNo, kNo},
     St::kOneLine,
     {I::kObv, I::kNone},
     P::kSeries,
     I::kObv,
     nullptr},
    {2,
     7,
     "Para Long",
     kNo,
     {I::kParaShort, I::kParaLong},
     {kNo, kNo, kNo},
     St::kMiniPriceBars,
     {I::kParaLong, I::kNone},
     P::kParabolicStop,
     I::kParaLong,
     parabolic},
    {2,
     8,
     "SK - SD",
     kNo,
     {I::kStochK, I::kStochD, I::kStochKD},
     {16, 5, kNo},
     St::kTwoLines,
     {I::kStochK, I::kStochD},
     P::kSeries,
     I::kStochKD,
     stochastics},
    {2,
     9,
     "DM Index",
     kNo,
     {I::kDmIndex},
     {6, kNo, kNo},
     St::kHistogram,
     {I::kDmIndex, I::kNone},
     P::kSeries,
     I::kDmIndex,
     dmIndex},
    {2,
     10,
     "P Vol Ind",
     kNo,
     {I::kPvi, I::kPviAverage},
     {20, kNo, kNo},
     St::kTwoLinesSwapped,
     {I::kPviAverage, I::kPvi},
     P::kSeries,
     I::kPvi,
     volumeIndexes},
    {2,
     11,
     "N Vol Ind",
     kNo,
     {I::kNvi, I::kNviAverage},
     {20, kNo, kNo},
     St::kTwoLinesSwapped,
     {I::kNviAverage, I::kNvi},
     P::kSeries,
     I::kNvi,
     volumeIndexes},
    {2,
     12,
     "ZigZag",
     kNo,
     {I::kZigzag},
     {19, kNo, kNo},
     St::kOneLine,
     {I::kZigzag, I::kNone},
     P::kSeries,
     I::kZigzag,
     zigzag},
}};

const char* seriesName(SeriesId id) {
    return entryOf(id).name;
}

const IndicatorSeries* seriesOf(SeriesId id, const IndicatorSet& set, const RatingSeries& rating) {
    const SeriesEntry& e = entryOf(id);
    if (e.indicator != nullptr) return &(set.*e.indicator);
    if (e.rating != nullptr) return &(rating.*e.rating);
    return nullptr;
}

const CatalogueItem& catalogueItem(int page, int item) {
    const int p = page == 2 ? 1 : 0;
    const int i = item >= 1 && item <= kMenuItems ? item - 1 : 0;
    return kIndicatorCatalogue[static_cast<std::size_t>(p * kMenuItems + i)];
}

bool longSideInForce(const ParabolicSettings& p) {
    return p.paraSide == 'L';
}

std::string itemLabel(const CatalogueItem& item, const IndicatorConstants& c,
                      const ParabolicSettings& p) {
    if (item.panel == PanelValue::kParabolicStop) {
        return p.paraSide == 'S' ? "Para Shrt" : "Para Long";
    }
    if (item.periodWord == kNoConstant) return item.label;
    return std::to_string(constantAt(c, item.periodWord)) + item.label;
}

std::array<SeriesId, 2> drawnSeries(const CatalogueItem& item, const ParabolicSettings& p) {
    if (item.panel == PanelValue::kParabolicStop) {
        return {longSideInForce(p) ? SeriesId::kParaLong : SeriesId::kParaShort, SeriesId::kNone};
    }
    return item.drawn;
}

}  // namespace plotmod
