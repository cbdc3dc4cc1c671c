// The number formats of the chart's value columns, as pure functions returning text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plotmod {

// A price in the chart's price format: fractions in sixteenths reduced ("12 3/8", "3/4", "12");
// with `decimals`, two decimals with a leading "-" for a negative price.
std::string priceText(float price, bool decimals = false);

// A float value: the whole part and the hundredths rounded (0.005 added before truncating, 100
// hundredths carried into the whole part), "12.30", "0.05"; a negative value as its magnitude in
// parentheses, "(12.30)".
std::string floatValueText(float value);

// A whole or long number; a negative one as its magnitude in parentheses, "(42)".
std::string wholeNumberText(std::int64_t value);

// The volume row: a volume in hundreds of shares as thousands, rounded half away from zero, in
// the long number form (25 → "3", −25 → "(3)").
std::string volumeThousandsText(std::int32_t hundreds);

// Where a right-aligned value of a field starts: the text ends at column + width − 1, one column
// further when the value is negative (its closing parenthesis stands outside the field).
int rightAlignedColumn(int column, int width, std::string_view text, bool negative);

}  // namespace plotmod
