// The small parsers of the command lines: dates, tickers, options.
#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/ticker_rules.h"
#include "tools/ctrv/tool_arguments.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;

// The ISO form wants two-digit months and days, while the slash form also takes single digits. The
// accepted range runs from 1900-01-01 to 2069-09-16, and two-digit years meet the same end:
// 09/16/69 is taken as 2069, 09/17/69 is refused.
TEST(ParseDateText, TakesTheThreeFormsOfRealDays) {
    struct Case {
        const char* text;
        int year, month, day;  // year 0: refused
    };
    // Two-digit years go through the store's century window; a day the calendar lacks rolls
    // into no other day.
    const Case cases[] = {
        {"2024-02-29", 2024, 2, 29}, {"02/29/2024", 2024, 2, 29}, {"2/9/2024", 2024, 2, 9},
        {"12/31/79", 1979, 12, 31},  {"01/01/27", 2027, 1, 1},    {"1900-01-01", 1900, 1, 1},
        {"2069-09-16", 2069, 9, 16}, {"2023-02-29", 0, 0, 0},     {"2024-13-01", 0, 0, 0},
        {"2069-09-17", 0, 0, 0},     {"1899-12-31", 0, 0, 0},     {"2024-3-1", 0, 0, 0},
        {"03/01/202", 0, 0, 0},      {"03/01", 0, 0, 0},          {"", 0, 0, 0},
        {"2024-03-01x", 0, 0, 0},    {"03-01-2024", 0, 0, 0},     {"2026-06-30", 2026, 6, 30},
        {"06/30/26", 2026, 6, 30},   {"06/15/90", 1990, 6, 15},   {"09/16/69", 2069, 9, 16},
        {"13/45/25", 0, 0, 0},       {"02/30/26", 0, 0, 0},       {"02/29/25", 0, 0, 0},
        {"12/32/25", 0, 0, 0},       {"00/10/25", 0, 0, 0},       {"09/17/69", 0, 0, 0},
        {"12/31/69", 0, 0, 0},       {"02/29/00", 2000, 2, 29},   {"6/5/7", 0, 0, 0},
    };
    forEachCase(cases, [](const Case& c) {
        const std::optional<store::MarketDate> d = parseDateText(c.text);
        if (c.year == 0) {
            EXPECT_FALSE(d) << c.text;
        } else {
            // ASSERT leaves the lambda on a failure, so the next line never dereferences an empty
            // optional; EXPECT would go on to it.
            ASSERT_TRUE(d) << c.text;
            EXPECT_EQ(*d, store::marketDateOf(c.year, c.month, c.day)) << c.text;
        }
    });
    // isoDate must pad month and day with zeros: parseDateText refuses an ISO date without them,
    // as "2024-3-1" above shows.
    EXPECT_EQ(isoDate(store::marketDateOf(2027, 1, 5)), "2027-01-05");
    EXPECT_EQ(dateOptionRefusal("first", "a trading day", "13/45/25"),
              "--first wants a trading day (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY), not 13/45/25");
}

// Caret notation shows a control byte as "^" and the character 64 above it: 0x1b is 27, and 27 +
// 64 = 91 is "[". DEL, 127, is the exception and shows as "^?".
TEST(Escaped, ShowsControlCharactersInCaretNotation) {
    struct Case {
        // A std::string, not a char pointer, because one case holds a NUL in its middle and a
        // pointer would lose what follows it.
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"ACME INC", "ACME INC"},
        {"\x1b[2J", "^[[2J"},
        {"A\tB\r\n", "A^IB^M^J"},
        {std::string("N\0L", 3), "N^@L"},
        {"DEL\x7f", "DEL^?"},
        {"\x1f", "^_"},
        {"caf\xC3\xA9 ^[", "caf\xC3\xA9 ^["},  // other bytes, a caret too, stay as they are
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(escaped(c.text), c.shown) << c.shown; });
    // The refusal repeats what the user typed, so it must escape it too; otherwise the sequence
    // would reach the terminal raw.
    EXPECT_EQ(dateOptionRefusal("to", "a date", "\x1b]0;x\x07"),
              "--to wants a date (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY), not ^[]0;x^G");
}

// The cases sit on the edges of the rule: eight characters pass and nine do not, "BRK-B" passes
// and "BRK-BB" does not. Path characters and bytes outside ASCII are refused, but a DOS device
// name such as "CON" is held like other letters.
TEST(NormalisedTicker, FollowsTheTickerField) {
    struct Case {
        const char* text;
        const char* held;  // nullptr: refused
    };
    const Case cases[] = {
        {"aapl", "AAPL"},   {"BRK-B", "BRK-B"}, {"ABCDEFGH", "ABCDEFGH"},
        {"A1", "A1"},       {"CON", "CON"},     {"ABCDEFGHI", nullptr},
        {"", nullptr},      {"-AB", nullptr},   {"BRK-BB", nullptr},
        {"A-B-C", nullptr}, {"AB.C", nullptr},  {"A B", nullptr},
        {"../X", nullptr},  {"A\\B", nullptr},  {"\xC4X", nullptr},
    };
    forEachCase(cases, [](const Case& c) {
        const std::optional<std::string> t = normalisedTicker(c.text);
        if (c.held == nullptr) {
            EXPECT_FALSE(t) << c.text;
        } else {
            // value_or turns an unexpected refusal into a readable mismatch rather than a read of
            // an empty optional.
            EXPECT_EQ(t.value_or("(refused)"), c.held) << c.text;
        }
    });
}

TEST(ParseToolArguments, TakesOptionsAnywhereInBothForms) {
    constexpr std::array<OptionRule, 2> kOptions{{{"from", true}, {"skip-bad", false}}};
    // "--from" takes the argument after it, but "--skip-bad" is a flag, so "F" stays positional.
    // After the bare "--" even "--Y" is positional, and the "--" itself is dropped.
    ToolArguments a = parseToolArguments(
        {"X", "--from", "2024-01-02", "--skip-bad", "F", "--today=2027-01-04", "--", "--Y"},
        kOptions);
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.positional, (std::vector<std::string>{"X", "F", "--Y"}));
    EXPECT_EQ(a.value("from"), "2024-01-02");
    EXPECT_TRUE(a.has("skip-bad"));
    EXPECT_EQ(a.value("today"), "2027-01-04");  // a hidden option every command takes

    // The next five lines check only that there is an error, not its words: an unknown option, a
    // missing value, a value given to a flag, then one positional too many and one too few.
    EXPECT_NE(parseToolArguments({"--bogus"}, kOptions).error, "");
    EXPECT_NE(parseToolArguments({"--from"}, kOptions).error, "");
    EXPECT_NE(parseToolArguments({"--skip-bad=1"}, kOptions).error, "");
    EXPECT_NE(parseToolArguments({"A", "B"}, kOptions, 0, 1).error, "");
    EXPECT_NE(parseToolArguments({}, kOptions, 1, 1).error, "");
    // At least one positional is wanted here, yet help alone must pass without an error.
    EXPECT_TRUE(parseToolArguments({"--help"}, kOptions, 1, 1).help);
    EXPECT_EQ(parseToolArguments({"--help"}, kOptions, 1, 1).error, "");
}

}  // namespace
}  // namespace ctrv
