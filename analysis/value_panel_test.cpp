/*
 * Tests the panel's rounding, its stale flags and the source of its values. The tests plant
 * recognisable numbers in the indicator set: a number still there after a call shows that its
 * indicator was not recomputed, and a page that is not stale shows planted numbers as they are.
 */
#include "analysis/value_panel.h"

#include <gtest/gtest.h>

#include <array>

#include "analysis/expert/rating_pass.h"
#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

// `in` sees later changes to the window and the settings, which the tests rely on when they edit
// `w` or `p` after construction. It is declared last because it is built from the members above
// it.
struct PanelFixture : ::testing::Test {
    SeriesWindow w;
    IndicatorConstants c;
    ParabolicSettings p;
    RatingSeries r;
    IndicatorSet set;
    PanelStale stale;
    IndicatorInputs in{w, c, p, r, kLastVisible};

    PanelFixture() {
        for (int i = 0; i < kWindowSlots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            // Closes run from 30 to 38 in a cycle of 17 slots, so prices vary and stay positive.
            const float close = 30.0f + static_cast<float>((i * 5) % 17) * 0.5f;
            w.date[s] = static_cast<store::MarketDate>(3000 + i);
            w.close[s] = close;
            w.high[s] = close + 1;
            w.low[s] = close - 1;
            w.volume[s] = 100 + (i * 13) % 90;
        }
        computeRatingPass(w, RatingParts::kAll, r);
    }
};

TEST(ValuePanel, TenthsRoundHalfAwayFromZero) {
    const std::array<std::pair<double, int>, 6> cases{{
        {25, 3},
        {24, 2},
        {-25, -3},
        {-24, -2},
        {0, 0},
        {1234567, 123457},
    }};
    forEachCase(cases, [](const std::pair<double, int>& c) {
        const auto& [value, shown] = c;
        EXPECT_EQ(tenthRounded(value), shown) << value;
    });
}

TEST_F(PanelFixture, OnlyAStalePageRecomputesAndTheFlagClears) {
    stale.page = {false, false};
    set.phaseOscillator[kLastVisible] = 12345;
    PanelRows rows = refreshValuePanel(1, stale, in, set);
    EXPECT_EQ(rows[0].row, 7);
    EXPECT_EQ(rows[0].value, 12345.0f);

    markWindowChanged(stale);
    rows = refreshValuePanel(1, stale, in, set);
    EXPECT_NE(rows[0].value, 12345.0f);
    EXPECT_FALSE(stale.of(1));
    EXPECT_TRUE(stale.of(2));  // the page not in view waits until it is shown
}

TEST_F(PanelFixture, RowsShowTheCatalogueValues) {
    stale.page = {false, false};
    // Slot 345 is the cursor day, display index 165. Its 25 hundreds of shares divide to 2.5 and
    // show as 3 thousands.
    w.volume[kLastSlot] = 25;
    set.svma[kLastVisible] = 1.5f;
    // The two sides get different sizes and the long one a minus sign, so the test can tell which
    // side was read and whether its sign was dropped.
    set.paraLong[kLastVisible] = -3.25f;
    set.paraShort[kLastVisible] = 7.0f;
    set.volumeSlopeWhole[kLastVisible] = -25;

    const PanelRows one = refreshValuePanel(1, stale, in, set);
    EXPECT_EQ(one[1].format, PanelFormat::kLong);
    EXPECT_EQ(one[1].whole, 3);  // thousands of shares
    EXPECT_EQ(one[2].value, 1.5f);
    EXPECT_EQ(one[11].format, PanelFormat::kDate);
    EXPECT_EQ(one[11].row, 18);
    EXPECT_EQ(one[11].date, w.date[kLastSlot]);

    const PanelRows two = refreshValuePanel(2, stale, in, set);
    EXPECT_EQ(two[1].whole, -3);
    EXPECT_EQ(two[4].value, r.accumDist[kLastVisible]);
    EXPECT_EQ(two[5].value, r.obv[kLastVisible]);
    EXPECT_EQ(two[6].value, 3.25f);  // the long side's stop, as a magnitude
    // Only the side changes and nothing is recomputed, so the new value shows that the side is
    // looked up at each refresh.
    p.paraSide = 'S';
    EXPECT_EQ(refreshValuePanel(2, stale, in, set)[6].value, 7.0f);
}

TEST_F(PanelFixture, AChangedConstantRecomputesItsIndicatorAlone) {
    set.nvi[kLastVisible] = 12345;
    set.pvi[kLastVisible] = 12345;
    set.rsi[kLastVisible] = 12345;
    // Item 11 belongs in row 6 + 11 = 17. The untouched RSI marker below shows that the rest of
    // the page was not computed.
    const PanelEntry e = recomputeItem(2, 11, in, set);
    EXPECT_EQ(e.row, 17);
    EXPECT_NE(e.value, 12345.0f);
    EXPECT_NE(set.pvi[kLastVisible], 12345.0f);  // one computation for both indexes
    EXPECT_EQ(set.rsi[kLastVisible], 12345.0f);
    EXPECT_TRUE(stale.of(1));
}

}  // namespace
}  // namespace plotmod
