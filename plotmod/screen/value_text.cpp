/*
 * Turns prices, values and volumes into display text and finds the column where right-aligned text
 * starts. The functions keep no state.
 */
#include "plotmod/screen/value_text.h"

#include "analysis/value_panel.h"
#include "common/store/price_text.h"

namespace plotmod {

std::string priceText(float price, bool decimals) {
    return store::formatPrice(price, decimals);
}

std::string floatValueText(float value) {
    // The sign is tested before rounding, so −0.004 still gets parentheses: "(0.00)".
    if (value < 0) return "(" + store::formatDecimal(-value) + ")";
    return store::formatDecimal(value);
}

std::string wholeNumberText(std::int64_t value) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    if (value < 0) return "(" + std::to_string(0 - static_cast<std::uint64_t>(value)) + ")";
    return std::to_string(value);
}

std::string volumeThousandsText(std::int32_t hundreds) {
    return wholeNumberText(tenthRounded(static_cast<double>(hundreds)));
}

// Text longer than the field starts left of it: 11 characters for width 9 at column 70 start at
// 68.
int rightAlignedColumn(int column, int width, std::string_view text, bool negative) {
    return column + width + (negative ? 1 : 0) - static_cast<int>(text.size());
}

}  // namespace plotmod
