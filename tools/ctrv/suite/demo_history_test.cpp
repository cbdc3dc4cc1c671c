/*
 * Checks the demonstration data on the real table of securities, with a fixed end date so that the
 * outcome does not depend on the day of the run. The first test covers the calendar, the second
 * what holds for every security's days, and the third the shape each character should show. The
 * limits are loose, so that they test the shape and not exact prices.
 */
#include "tools/ctrv/suite/demo_history.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/ctrv/suite/holiday_rules.h"

namespace ctrv {
namespace {

const store::MarketDate kEnd = store::marketDateOf(2027, 1, 4);  // a Monday

// Multiplying a float by 16 changes only its exponent, so the comparison is exact and needs no
// tolerance.
bool onSixteenths(float price) {
    return std::floor(price * 16) == price * 16;
}

TEST(DemoTradingDays, EndBeforeTheEndDateAndSkipWeekendsAndHolidays) {
    const std::vector<store::MarketDate> days = demoTradingDays(kEnd, kDemoDays);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(kDemoDays));
    EXPECT_EQ(days.back(), store::marketDateOf(2026, 12, 31));  // 1 January 2027 is a holiday
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The days run over several years, and each must be checked against the holidays of its
        // own year.
        const store::HolidayTable holidays = exchangeHolidays(store::civilDate(days[i]).year);
        EXPECT_TRUE(store::isTradingDay(days[i], holidays)) << store::formatDate(days[i]);
        if (i > 0) {
            EXPECT_LT(days[i - 1], days[i]);
        }
    }
}

TEST(DemoHistory, IsReproducibleAndLooksLikeADayOfTrading) {
    const std::vector<store::MarketDate> days = demoTradingDays(kEnd, kDemoDays);
    for (const DemoSecurity& s : kDemoSecurities) {
        const std::vector<PriceDay> h = demoHistory(s, days);
        const std::vector<PriceDay> again = demoHistory(s, days);
        // The loop indexes both runs together, so a difference in length has to stop the test
        // here.
        ASSERT_EQ(h.size(), again.size()) << s.ticker;
        int spikes = 0;
        for (std::size_t i = 0; i < h.size(); ++i) {
            const store::DailyRecord& r = h[i].record;
            EXPECT_EQ(h[i].date, days[i]);
            EXPECT_EQ(r.close, again[i].record.close) << s.ticker << " day " << i;
            EXPECT_EQ(r.volume, again[i].record.volume) << s.ticker << " day " << i;
            EXPECT_TRUE(onSixteenths(r.high) && onSixteenths(r.low) && onSixteenths(r.close))
                << s.ticker << " day " << i;
            EXPECT_GT(r.low, 0) << s.ticker << " day " << i;
            EXPECT_LE(r.low, r.close) << s.ticker << " day " << i;
            EXPECT_LE(r.close, r.high) << s.ticker << " day " << i;
            EXPECT_GT(r.volume, 0) << s.ticker << " day " << i;
            // Without a price move the volume reaches at most 1.4 times the base, or 2.8 after the
            // split, so passing 3 takes a news day or a large move.
            if (r.volume > 3 * s.baseVolume) ++spikes;
        }
        EXPECT_GT(spikes, 5) << s.ticker;  // volumes are not flat
    }
}

TEST(DemoHistory, GivesEachSecurityItsCharacter) {
    const std::vector<store::MarketDate> days = demoTradingDays(kEnd, kDemoDays);
    auto history = [&](DemoCharacter c) {
        for (const DemoSecurity& s : kDemoSecurities)
            if (s.character == c) return demoHistory(s, days);
        return std::vector<PriceDay>{};
    };
    const auto rising = history(DemoCharacter::kTrending);
    // The line of the trend ends near exp(0.0011 * 755), about 2.3 times the start; the falling
    // one ends near 0.4.
    EXPECT_GT(rising.back().record.close, 1.5 * rising.front().record.close);
    const auto falling = history(DemoCharacter::kFalling);
    EXPECT_LT(falling.back().record.close, 0.7 * falling.front().record.close);
    const auto range = history(DemoCharacter::kRangeBound);
    for (const PriceDay& d : range) {
        EXPECT_GT(d.record.close, 15);
        EXPECT_LT(d.record.close, 40);
    }
    // The split: one day's close about half the day before's, with the volume doubled after.
    const auto split = history(DemoCharacter::kSplitJump);
    // Ordinary swings are around 1.4% a day, so only the halving can be expected to take off 40%.
    int jumps = 0;
    for (std::size_t i = 1; i < split.size(); ++i)
        if (split[i].record.close < 0.6 * split[i - 1].record.close) ++jumps;
    EXPECT_EQ(jumps, 1);
    const auto inactive = history(DemoCharacter::kInactive);
    EXPECT_EQ(inactive.size(), static_cast<std::size_t>(kDemoDays - kInactiveGap));
}

}  // namespace
}  // namespace ctrv
