// Days a price file holds after its header's last date that no program of the suite can have
// written: bytes appended by something else, or left by a damage. Export, refresh and the
// suite check pass them over (the check names them); the days up to the last date are the
// file's own and are taken as they are.
#pragma once

#include <string>

#include "common/store/market_date.h"
#include "tools/ctrv/suite/price_history.h"

namespace ctrv {

// Why `day` cannot be a day of the price data: a negative price, a price word of more than
// 9999 ten-thousandths (the fraction field holds less), a high below its low, or a date after
// `lastMarketDate`, the latest day the programs work with. Empty when it can be. The volume's
// three bytes hold no value a day may not have.
std::string impossibleDay(const PriceDay& day, store::MarketDate lastMarketDate);

}  // namespace ctrv
