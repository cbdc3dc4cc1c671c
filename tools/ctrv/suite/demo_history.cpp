/*
 * Builds each sample history as a random walk seeded from the ticker. demoTradingDays supplies the
 * dates, and demoHistory carries an unrounded close from day to day, asks dailyReturn for the next
 * move, and derives range and volume from it. One Generator runs through the whole history, so
 * adding, dropping or reordering a draw changes the numbers that follow it.
 */
#include "tools/ctrv/suite/demo_history.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/ctrv/suite/holiday_rules.h"

namespace ctrv {

namespace {

// A small seeded generator (splitmix64): the same seed gives the same numbers everywhere.
struct Generator {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The top 53 bits over 2^53 fill a double's precision exactly and give a value from 0 up to,
    // but not including, 1.
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // About a standard normal: the sum of twelve uniforms less six.
    double normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += uniform();
        return sum - 6;
    }
};

std::uint64_t seedOf(std::string_view ticker) {
    std::uint64_t seed = 1469598103934665603ULL;
    for (char c : ticker)
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return seed;
}

constexpr double kSixteenth = 1.0 / 16;

// The caller picks the direction: 18.53 is 296.48 sixteenths, so round gives 18.5 and ceil
// 18.5625. The upper bound is the largest dollar count a signed word holds.
double sixteenths(double price, double (*rounding)(double)) {
    return std::clamp(rounding(price * 16) / 16, kSixteenth, 32767.0);
}

// The table of the date's own year is enough, because no holiday rule moves a day across a year
// end.
bool isExchangeHoliday(store::MarketDate d) {
    const store::HolidayTable table = exchangeHolidays(store::civilDate(d).year);
    return std::find(table.begin(), table.end(), d) != table.end();
}

// The day's return of a character: its drift and its swing.
double dailyReturn(const DemoSecurity& s, Generator& g, double close, int day, int days) {
    const double z = g.normal();
    switch (s.character) {
        // The trends are pulled towards a line of their own, so that every history shows its
        // character however the generator's numbers fall.
        case DemoCharacter::kTrending:
            // A close 10% under the line adds about 0.03 * 0.105, or 0.3%, to the day's return;
            // one above the line is pulled down likewise.
            return 0.03 * std::log(s.startPrice * std::exp(0.0011 * day) / close) + 0.013 * z;
        case DemoCharacter::kFalling:
            return 0.03 * std::log(s.startPrice * std::exp(-0.0012 * day) / close) + 0.016 * z;
        case DemoCharacter::kRangeBound:
            return 0.04 * std::log(s.startPrice / close) + 0.011 * z;
        case DemoCharacter::kSplitJump:
            // There is no pull here: a line drawn from startPrice would drag the halved price back
            // up after the split.
            return 0.0010 + 0.014 * z;
        case DemoCharacter::kCyclical: {
            const double level = s.startPrice * (1 + 0.25 * std::sin(day * 6.2831853 / 180));
            return 0.05 * std::log(level / close) + 0.012 * z;
        }
        case DemoCharacter::kInactive:
            return 0.0002 * (day < days / 2 ? 1 : -1) + 0.008 * z;
    }
    return 0;
}

}  // namespace

std::vector<store::MarketDate> demoTradingDays(store::MarketDate end, int count) {
    std::vector<store::MarketDate> days;
    // Counts in int so that the step down cannot wrap. Reaching the lowest date gives fewer days
    // than asked for.
    for (int d = end - 1; d > -32768 && static_cast<int>(days.size()) < count; --d) {
        const auto date = static_cast<store::MarketDate>(d);
        if (((d % 7) + 7) % 7 < 5 && !isExchangeHoliday(date)) days.push_back(date);
    }
    std::reverse(days.begin(), days.end());
    return days;
}

std::vector<PriceDay> demoHistory(const DemoSecurity& security,
                                  const std::vector<store::MarketDate>& days) {
    Generator g{seedOf(security.ticker)};
    std::vector<PriceDay> history;
    const int count = static_cast<int>(days.size());
    // With 756 days the split falls on day 504, and the inactive security ends after 630 days. A
    // count of 126 or less leaves the inactive history empty.
    const int splitDay = count * 2 / 3;
    const int lastDay =
        security.character == DemoCharacter::kInactive ? count - kInactiveGap : count;
    double close = security.startPrice;
    double volumeScale = 1;
    for (int day = 0; day < lastDay; ++day) {
        const double previous = close;
        const double r = day == 0 ? 0 : dailyReturn(security, g, close, day, count);
        // The floor keeps the close above zero, which the logarithms in dailyReturn need.
        close = std::max(kSixteenth, close * (1 + r));
        if (security.character == DemoCharacter::kSplitJump && day == splitDay) {
            close /= 2;
            volumeScale = 2;
        }
        // On the split day the range starts from the halved close; starting from the previous one
        // would stretch the high across the whole drop.
        const double open =
            day == 0 || (security.character == DemoCharacter::kSplitJump && day == splitDay)
                ? close
                : previous;
        const double reach = close * (0.004 + 0.01 * std::fabs(g.normal()));
        PriceDay p;
        p.date = days[static_cast<std::size_t>(day)];
        const double c = sixteenths(close, std::round);
        const double high = std::max(c, sixteenths(std::max(open, close) + reach, std::ceil));
        const double low = std::min(c, sixteenths(std::min(open, close) - reach * 0.9, std::floor));
        // A move of 2% raises the volume by 60%. The halving is not part of r, so the split itself
        // adds no such spike.
        double volume =
            security.baseVolume * volumeScale * (0.6 + 0.8 * g.uniform()) * (1 + 30 * std::fabs(r));
        if (g.uniform() < 0.04) volume *= 3 + 3 * g.uniform();  // news days
        p.record = {static_cast<float>(high), static_cast<float>(low), static_cast<float>(c),
                    static_cast<std::int32_t>(std::max(1.0, std::round(volume)))};
        // The stored bytes must match the record, since storeDays copies these into the price
        // file.
        p.stored = storedRecord(p.record);
        history.push_back(p);
    }
    return history;
}

}  // namespace ctrv
