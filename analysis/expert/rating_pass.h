// The two passes that run after every load, before anything is drawn or rated: the rating
// pass (bands, market phase, rule inputs) and the band pass (up and down limits).
#pragma once

#include "analysis/expert/rating_series.h"
#include "analysis/series_window.h"

namespace plotmod {

// What the passes hand the chart while they compute; the chart decides pixels and colours.
// Passing no drawing computes the same values.
class PassDrawing {
  public:
    virtual ~PassDrawing() = default;
    // A visible day with data, once its bands are known: its price bar and 07% band dot.
    virtual void priceBar(int displayIndex, float high, float low, float close, float esa07) {
        (void)displayIndex, (void)high, (void)low, (void)close, (void)esa07;
    }
    // The end of the band part: the prices of slot 345 and the bands of display index 165.
    virtual void passValues(float close, float high, float low, float esa18, float esa07,
                            float esa04) {
        (void)close, (void)high, (void)low, (void)esa18, (void)esa07, (void)esa04;
    }
    // A visible day with data in the band pass: its limit dots and close mark.
    virtual void limitDots(int displayIndex, float upLimit, float downLimit, float close) {
        (void)displayIndex, (void)upLimit, (void)downLimit, (void)close;
    }
};

enum class RatingParts {
    kAll = 0,
    kBandsAndPhase = 1,  // group A
    kRuleInputs = 2,     // groups B to F
};

void computeRatingPass(const SeriesWindow& w, RatingParts parts, RatingSeries& out,
                       PassDrawing* draw = nullptr);

// The band pass, after the rating pass of the same window.
void computeBands(const SeriesWindow& w, const RatingSeries& rating, BandSeries& out,
                  PassDrawing* draw = nullptr);

// The steps of the rating pass, for callers that need one alone.
void computeBandsAndPhase(const SeriesWindow& w, RatingSeries& out, PassDrawing* draw);
void computeVolumeFlows(const SeriesWindow& w, RatingSeries& out);       // group B
void computeStochastic21(const SeriesWindow& w, RatingSeries& out);      // group C
void computeOnBalanceVolume(const SeriesWindow& w, RatingSeries& out);   // group D
void computeRunningExtremes(const SeriesWindow& w, RatingSeries& out);   // group E
void computeMoneyFlowIndex10(const SeriesWindow& w, RatingSeries& out);  // group F

}  // namespace plotmod
