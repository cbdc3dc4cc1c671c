/*
 * Judges a day by the words stored in the file rather than by its decoded prices, and returns the
 * first reason found against it, with an empty string when there is none.
 */
#include "tools/ctrv/suite/day_rules.h"

#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "common/store/price_file.h"

namespace ctrv {

namespace {

constexpr int kMostTenThousandths = 9999;

// A price as the file holds it: whole dollars and ten-thousandths, each a signed word.
struct StoredPrice {
    int whole = 0;
    int fraction = 0;
};

// The words are read as signed, so a raw fraction of 40000 becomes -25536 and is reported as a
// negative price.
StoredPrice storedPrice(const StoredRecord& bytes, std::size_t at) {
    return {static_cast<std::int16_t>(store::readUnsigned16(bytes, at + store::kPriceWholeAt)),
            static_cast<std::int16_t>(store::readUnsigned16(bytes, at + store::kPriceFractionAt))};
}

}  // namespace

std::string impossibleDay(const PriceDay& day, store::MarketDate lastMarketDate) {
    const std::array<StoredPrice, 3> prices{storedPrice(day.stored, store::kDailyHighAt),
                                            storedPrice(day.stored, store::kDailyLowAt),
                                            storedPrice(day.stored, store::kDailyCloseAt)};
    for (const StoredPrice& p : prices) {
        if (p.whole < 0 || p.fraction < 0) return "a negative price";
        if (p.fraction > kMostTenThousandths)
            return "a price of " + std::to_string(p.fraction) + " ten-thousandths";
    }
    // Both parts join into one whole number, 12 dollars and 5000 becoming 125000, so the
    // comparison needs no floating point. Equal high and low pass.
    auto tenThousandths = [](const StoredPrice& p) { return p.whole * 10000LL + p.fraction; };
    if (tenThousandths(prices[0]) < tenThousandths(prices[1])) return "a high below its low";
    if (day.date > lastMarketDate)
        return "a date after the last market date " + store::formatDate(lastMarketDate);
    return "";
}

}  // namespace ctrv
