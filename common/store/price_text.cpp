/*
 * Turns typed prices into numbers and numbers into text, as fractions in sixteenths or as
 * decimals. Parsing walks the text once through a small state machine, and the state it ends in
 * decides how the collected numbers combine or which error is returned. Formatting splits off the
 * whole part by truncation and builds the fraction or the cents from the rest.
 */
#include "common/store/price_text.h"

#include <cmath>
#include <cstdlib>

namespace store {
namespace {

// Truncation toward zero that stays defined for values far outside any price.
long long truncated(double v) {
    // Casting a double beyond the range of `long long` is undefined. The test is written as a
    // negation so that NaN, which fails both comparisons, gives 0 as well.
    if (!(v > -1e15 && v < 1e15)) return 0;
    return static_cast<long long>(v);
}

enum State { kWhole = 1, kAfterWhole, kDenominator, kDecimals, kMalformed };

}  // namespace

ParsedPrice parsePrice(std::string_view text, bool decimalPrices) {
    // The copy supplies the closing NUL that `strtod` needs. It reads as far as the text is a
    // number, and the status is good in any case.
    if (decimalPrices) return {std::strtod(std::string(text).c_str(), nullptr), kPriceGood};

    double number = 0, whole = 0, numerator = 0, decimals = 0, scale = 1;
    State state = kWhole;
    // "12 3/8": the blank moves 12 to `whole`, the slash moves 3 to `numerator`, and 8 stays in
    // `number`, giving 12 + 0.375. Characters not handled here are skipped, so "12a3" reads as
    // 123.
    for (char c : text) {
        if (state == kMalformed) break;
        bool digit = c >= '0' && c <= '9';
        if (c == ' ') {
            if (state == kWhole) {
                whole = number;
                number = 0;
                state = kAfterWhole;
            }
        } else if (c == '.') {
            state = state == kWhole ? kDecimals : kMalformed;
        } else if (c == '/') {
            if (state == kDecimals) {
                state = kMalformed;
            } else {
                numerator = number;
                number = 0;
                state = kDenominator;
            }
        } else if (digit) {
            if (state == kDecimals) {
                // `number` keeps the whole part while the decimals add up: in "12.25" the 2 adds
                // 2/10 and the 5 adds 5/100.
                scale *= 10;
                decimals += (c - '0') / scale;
            } else {
                number = number * 10 + (c - '0');
            }
        }
    }
    switch (state) {
        case kWhole:
            return {number, kPriceGood};
        case kAfterWhole:
            return {whole, kPriceGood};
        case kDenominator: {
            // Must come before the division; "12 3/" ends here too, as no digit has followed the
            // slash.
            if (number == 0) return {0, kPriceZeroDenominator};
            double q = numerator / number;
            if (q > 1) return {0, kPriceFractionAboveOne};
            return {whole + q, kPriceGood};
        }
        case kDecimals:
            return {number + decimals, kPriceGood};
        case kMalformed:
            break;
    }
    return {0, kPriceMalformed};
}

std::string formatPrice(float price, bool decimalPrices) {
    if (decimalPrices) return formatDecimal(price);
    double p = price;
    long long whole = truncated(p);
    // 625 ten-thousandths are one sixteenth. For 12.3 the rest 0.3 gives 4.8, cut to 4, which the
    // loop reduces from 4/16 to 1/4.
    long long numerator = truncated((p - static_cast<double>(whole)) * 10000 / 625);
    long long denominator = 16;
    while (numerator > 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string out = whole != 0 ? std::to_string(whole) : std::string();
    if (numerator > 0) {
        if (whole != 0) out += ' ';
        out += std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return out;
}

std::string formatDecimal(float price) {
    double p = price;
    bool negative = p < 0;
    if (negative) p = -p;
    long long whole = truncated(p);
    // Adding half a cent before the cut rounds. 12.999 gives 100 cents, which has to carry into
    // the whole part to show 13.00.
    long long cents = truncated((p - static_cast<double>(whole) + 0.005) * 100);
    if (cents > 99) {
        whole += 1;
        cents = 0;
    }
    std::string out = std::to_string(whole);
    if (cents == 0) {
        out += ".00";
    } else if (cents < 10) {
        out += ".0" + std::to_string(cents);
    } else {
        out += "." + std::to_string(cents);
    }
    return negative ? "-" + out : out;
}

}  // namespace store
