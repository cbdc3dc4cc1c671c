// The sample securities of a demonstration suite: a fixed table of characters and a
// deterministic daily history for each, made from a seeded generator so that every run with
// the same end date gives the same files.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "common/store/market_date.h"
#include "tools/ctrv/suite/price_history.h"

namespace ctrv {

enum class DemoCharacter {
    kTrending,    // a steady rise
    kFalling,     // a long decline
    kRangeBound,  // swings about one level
    kSplitJump,   // rising, then halved in one day, as a 2-for-1 split shows before adjustment
    kCyclical,    // slow waves
    kInactive,    // quiet, and no data for its last half year; status I
};

struct DemoSecurity {
    std::string_view ticker;
    std::string_view name;
    DemoCharacter character;
    double startPrice;  // dollars on the first day
    double baseVolume;  // hundreds of shares on an ordinary day
};

inline constexpr std::array<DemoSecurity, 6> kDemoSecurities{{
    {"ORBX", "ORBEX SYSTEMS", DemoCharacter::kTrending, 18.5, 2400},
    {"DWNR", "DOWNRIVER FREIGHT", DemoCharacter::kFalling, 64.25, 1800},
    {"PLTO", "PLATEAU UTILITIES", DemoCharacter::kRangeBound, 25.0, 900},
    {"SPLX", "SPLITLINE DEVICES", DemoCharacter::kSplitJump, 41.0, 1500},
    {"WAVE", "WAVECREST MATERIALS", DemoCharacter::kCyclical, 33.75, 1200},
    {"IDLE", "IDLEWOOD HOLDINGS", DemoCharacter::kInactive, 12.125, 300},
}};

// About three years of trading days.
constexpr int kDemoDays = 756;
// The inactive security's data stops this many trading days before the end.
constexpr int kInactiveGap = 126;

// The `count` trading days ending with the last one before `end`, oldest first: weekdays that
// are not exchange holidays of their year.
std::vector<store::MarketDate> demoTradingDays(store::MarketDate end, int count);

// The history of `security` over `days` (oldest first): prices on sixteenths of a dollar with
// low <= close <= high, volumes in hundreds with spikes on some days and on large moves.
std::vector<PriceDay> demoHistory(const DemoSecurity& security,
                                  const std::vector<store::MarketDate>& days);

}  // namespace ctrv
