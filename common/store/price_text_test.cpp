/*
 * Tables of typed texts and prices pin down both directions of the price conversion, in fractions
 * and in decimals. They also fix what lenient input yields, so a stricter parser would fail here.
 */
#include "common/store/price_text.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;

// Blanks after the first are skipped, so "12.5 3" continues the decimals to 12.53, while a number
// after the blank without a slash is dropped, as in "12 3". With two slashes the last two numbers
// count: "1/2/4" is 2/4.
TEST(ParsePrice, FractionNotation) {
    struct Case {
        const char* text;
        double value;
        int status;
    } cases[] = {
        {"12 3/8", 12.375, kPriceGood},
        {"3/8", 0.375, kPriceGood},
        {"12", 12, kPriceGood},
        {"12.5", 12.5, kPriceGood},
        {"12 ", 12, kPriceGood},
        {"12 3", 12, kPriceGood},
        {"12 3/0", 0, kPriceZeroDenominator},
        {"12 9/8", 0, kPriceFractionAboveOne},
        {"12.5.1", 0, kPriceMalformed},
        {"1.2/3", 0, kPriceMalformed},
        {"12a3", 123, kPriceGood},
        {"12.5 3", 12.53, kPriceGood},
        {"5/5", 1, kPriceGood},
        {"", 0, kPriceGood},
        {"-4", 4, kPriceGood},
        {"1/2/4", 0.5, kPriceGood},
        {"12 1/16", 12.0625, kPriceGood},
    };
    forEachCase(cases, [](const Case& c) {
        ParsedPrice p = parsePrice(c.text);
        EXPECT_DOUBLE_EQ(p.value, c.value) << c.text;
        EXPECT_EQ(p.status, c.status) << c.text;
    });
}

TEST(ParsePrice, DecimalNotation) {
    EXPECT_DOUBLE_EQ(parsePrice("12.25", true).value, 12.25);
    // No fraction is parsed in this mode: reading stops at the blank, so the zero denominator is
    // not seen.
    EXPECT_EQ(parsePrice("12 3/0", true).status, kPriceGood);
}

// 12.03125 lies half a sixteenth above 12 and is cut to "12", while its decimals still show 12.03.
// 12.999 stays at 15/16 as a fraction but rounds up to 13.00.
TEST(FormatPrice, FractionsAndDecimals) {
    struct Case {
        float price;
        const char* fraction;
        const char* decimal;
    } cases[] = {
        {12.375f, "12 3/8", "12.38"}, {12.5f, "12 1/2", "12.50"},
        {0.25f, "1/4", "0.25"},       {12.0f, "12", "12.00"},
        {12.03125f, "12", "12.03"},   {12.3f, "12 1/4", "12.30"},
        {0.0f, "", "0.00"},           {12.999f, "12 15/16", "13.00"},
        {0.05f, "", "0.05"},          {-1.5f, "-1", "-1.50"},
        {0.0625f, "1/16", "0.06"},    {1234.9375f, "1234 15/16", "1234.94"},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(formatPrice(c.price), c.fraction) << c.price;
        EXPECT_EQ(formatDecimal(c.price), c.decimal) << c.price;
        // With decimals asked for, both functions must give the same text.
        EXPECT_EQ(formatPrice(c.price, true), c.decimal) << c.price;
    });
}

}  // namespace
}  // namespace store
