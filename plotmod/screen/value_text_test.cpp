/*
 * Checks the chart's number formats and their right alignment against fixed texts, mostly at
 * values where rounding, a carry or the sign changes the result.
 */
#include "plotmod/screen/value_text.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

TEST(ChartNumbers, FloatValues) {
    struct Case {
        float value;
        const char* text;
    };
    // 9.996 + 0.005 = 10.001, so the carry reaches the whole part and adds a digit; 0.004 + 0.005
    // stays below one hundredth.
    const Case cases[] = {
        {0.0f, "0.00"},     {12.3f, "12.30"},     {12.05f, "12.05"},     {0.004f, "0.00"},
        {0.995f, "1.00"},   {9.996f, "10.00"},    {99.999f, "100.00"},   {-1.5f, "(1.50)"},
        {-0.07f, "(0.07)"}, {-9.996f, "(10.00)"}, {1234.56f, "1234.56"}, {7.0f, "7.00"},
    };
    forEachCase(cases,
                [](const Case& c) { EXPECT_EQ(floatValueText(c.value), c.text) << c.value; });
}

TEST(ChartNumbers, PricesInFractions) {
    struct Case {
        float price;
        const char* text;
    };
    // 3.13 has 0.13 × 16 = 2.08 sixteenths, cut to 2/16 and reduced to 1/8.
    const Case cases[] = {
        {12.375f, "12 3/8"}, {12.0f, "12"},   {0.75f, "3/4"},
        {0.0625f, "1/16"},   {5.5f, "5 1/2"}, {100.9375f, "100 15/16"},
        {3.13f, "3 1/8"},  // sixteenths rounded down
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(priceText(c.price), c.text) << c.price; });
    EXPECT_EQ(priceText(12.375f, true), "12.38");
}

TEST(ChartNumbers, WholeAndLongNumbers) {
    EXPECT_EQ(wholeNumberText(0), "0");
    EXPECT_EQ(wholeNumberText(42), "42");
    EXPECT_EQ(wholeNumberText(-42), "(42)");
    EXPECT_EQ(wholeNumberText(2147483647), "2147483647");
    // This magnitude is one more than the largest std::int64_t, so negating the signed value would
    // overflow.
    EXPECT_EQ(wholeNumberText(INT64_MIN), "(9223372036854775808)");
    EXPECT_EQ(volumeThousandsText(25), "3");
    EXPECT_EQ(volumeThousandsText(24), "2");
    EXPECT_EQ(volumeThousandsText(-25), "(3)");
    EXPECT_EQ(volumeThousandsText(123456), "12346");
}

TEST(ChartNumbers, RightAlignment) {
    // Width 9 from column 70 ends at column 78; a negative value's parenthesis at 79.
    EXPECT_EQ(rightAlignedColumn(70, 9, "12.30", false), 74);
    // 70 + 9 + 1 − 7 = 73, so the seven characters fill columns 73 to 79.
    EXPECT_EQ(rightAlignedColumn(70, 9, "(12.30)", true), 73);
}

}  // namespace
}  // namespace plotmod
