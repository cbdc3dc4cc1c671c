// Prices as typed and shown: a whole number, a blank and a fraction in sixteenths (12 3/8),
// or decimals when `decimalPrices` is on.
#pragma once

#include <string>
#include <string_view>

namespace store {

enum PriceStatus : int {
    kPriceGood = 0,
    kPriceZeroDenominator = 2,
    kPriceFractionAboveOne = 3,
    kPriceMalformed = 4,
};

struct ParsedPrice {
    double value = 0;
    int status = kPriceGood;
};

ParsedPrice parsePrice(std::string_view text, bool decimalPrices = false);

// Fractions reduced from sixteenths (rounded down); empty for 0. Decimals when asked.
std::string formatPrice(float price, bool decimalPrices = false);

// Two decimals, rounded half up, with a leading "-" for a negative price.
std::string formatDecimal(float price);

}  // namespace store
