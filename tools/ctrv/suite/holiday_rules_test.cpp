#include "tools/ctrv/suite/holiday_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "common/store/module_start.h"
#include "common/store/system_parameters.h"
#include "platform/testing/table_cases.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;

std::string shown(store::MarketDate d) {
    return d > 0 ? store::formatDate(d)
                 : "-" + store::formatDate(static_cast<store::MarketDate>(-d));
}

struct YearCase {
    int year;
    std::array<const char*, 10> dates;  // "-" marks a holiday the year does not keep
};

TEST(ExchangeHolidays, FollowTheExchangeRulesYearByYear) {
    const YearCase cases[] = {
        {2027,
         {"01/01/27", "01/18/27", "02/15/27", "03/26/27", "05/31/27", "06/18/27", "07/05/27",
          "09/06/27", "11/25/27", "12/24/27"}},
        // New Year's Day on a Saturday is not kept; Juneteenth on a Sunday moves to Monday.
        {2022,
         {"-01/01/22", "01/17/22", "02/21/22", "04/15/22", "05/30/22", "06/20/22", "07/04/22",
          "09/05/22", "11/24/22", "12/26/22"}},
        // Before 2022 there is no Juneteenth.
        {2021,
         {"01/01/21", "01/18/21", "02/15/21", "04/02/21", "05/31/21", "-06/18/21", "07/05/21",
          "09/06/21", "11/25/21", "12/24/21"}},
        // New Year's Day on a Sunday is kept on Monday; Christmas on a Monday stays.
        {2023,
         {"01/02/23", "01/16/23", "02/20/23", "04/07/23", "05/29/23", "06/19/23", "07/04/23",
          "09/04/23", "11/23/23", "12/25/23"}},
        // Neither New Year's Day (a Saturday) nor Juneteenth: still Labor Day eighth.
        {2011,
         {"-01/01/11", "01/17/11", "02/21/11", "04/22/11", "05/30/11", "-06/20/11", "07/04/11",
          "09/05/11", "11/24/11", "12/26/11"}},
        {2024,
         {"01/01/24", "01/15/24", "02/19/24", "03/29/24", "05/27/24", "06/19/24", "07/04/24",
          "09/02/24", "11/28/24", "12/25/24"}},
    };
    forEachCase(cases, [](const YearCase& c) {
        const store::HolidayTable table = exchangeHolidays(c.year);
        for (std::size_t k = 0; k < 10; ++k) {
            std::string want = c.dates[k];
            // A holiday not kept is stored as its negated date (the day it would have been).
            if (want[0] == '-') {
                EXPECT_LT(table[k], -255) << c.year << " entry " << k;
                want = want.substr(1);
                EXPECT_EQ(store::formatDate(static_cast<store::MarketDate>(-table[k])), want)
                    << c.year << " entry " << k;
            } else {
                EXPECT_EQ(shown(table[k]), want) << c.year << " entry " << k;
            }
        }
    });
}

TEST(ExchangeHolidays, KeptHolidaysAreWeekdaysInDateOrder) {
    for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
        const store::HolidayTable table = exchangeHolidays(year);
        store::MarketDate previous = 0;
        for (std::size_t k = 0; k < 10; ++k) {
            const store::MarketDate d =
                table[k] > 0 ? table[k] : static_cast<store::MarketDate>(-table[k]);
            EXPECT_GT(d, previous) << year << " entry " << k;
            previous = d;
            if (table[k] > 0) {
                EXPECT_LT(((d % 7) + 7) % 7, 5) << year << " entry " << k;
            }
        }
        EXPECT_NE(table[0], 0) << year;
        const store::CivilDate labor = store::civilDate(table[7]);
        EXPECT_EQ(labor.month, 9) << year;
        EXPECT_LE(labor.day, 7) << year;
    }
}

// The table goes through the signed words of SYSPARMS.IDX: every entry, the negative ones
// too, must read back as it was written.
TEST(ExchangeHolidays, SurviveTheSystemParameterRecord) {
    for (int year : {1981, 2011, 2022, 2068}) {
        store::SystemParameters p;
        p.holidayTable = exchangeHolidays(year);
        const auto record = store::encodeSystemParameters(p);
        EXPECT_EQ(store::decodeSystemParameters(record).holidayTable, p.holidayTable) << year;
    }
}

TEST(HolidayYearFor, TurnsToTheNextYearOnceLaborDayHasPassed) {
    const store::MarketDate labor2027 = exchangeHolidays(2027)[7];
    EXPECT_EQ(holidayYearFor(store::marketDateOf(2027, 1, 1)), 2027);
    EXPECT_EQ(holidayYearFor(labor2027), 2027);
    EXPECT_EQ(holidayYearFor(static_cast<store::MarketDate>(labor2027 + 1)), 2028);
    EXPECT_EQ(holidayYearFor(store::marketDateOf(2027, 12, 31)), 2028);
}

// A new suite's table does not make the reminder due on the day it is made.
TEST(HolidayYearFor, GivesATableWhoseReminderIsNotDue) {
    for (int month = 1; month <= 12; ++month) {
        const store::MarketDate today = store::marketDateOf(2026, month, 15);
        store::StoreState state;
        state.parametersRead = true;
        state.today = today;
        state.parameters.holidayTable = exchangeHolidays(holidayYearFor(today));
        EXPECT_FALSE(store::holidayReminderDue(state)) << "month " << month;
    }
}

// On Christmas the table holds the next year already; the tool's calendar still keeps this
// year's Thanksgiving and Christmas.
TEST(ToolCalendar, KeepsThisYearsHolidaysOnceTheTableHasTurned) {
    const store::MarketDate christmas = store::marketDateOf(2026, 12, 25);
    const store::MarketDate thanksgiving = store::marketDateOf(2026, 11, 26);
    const store::HolidayTable table = exchangeHolidays(holidayYearFor(christmas));
    ASSERT_TRUE(store::isTradingDay(christmas, table));
    ASSERT_TRUE(store::isTradingDay(thanksgiving, table));

    const ToolCalendar calendar = toolCalendar(table, christmas);
    EXPECT_FALSE(isTradingDay(calendar, christmas));
    EXPECT_FALSE(isTradingDay(calendar, thanksgiving));
    EXPECT_TRUE(isTradingDay(calendar, store::marketDateOf(2026, 11, 27)));
    EXPECT_FALSE(isTradingDay(calendar, store::marketDateOf(2027, 1, 18)));  // the table's
    EXPECT_EQ(tradingDayOnOrBefore(calendar, christmas), store::marketDateOf(2026, 12, 24));
    EXPECT_EQ(tradingDayOnOrBefore(calendar, static_cast<store::MarketDate>(thanksgiving + 2)),
              static_cast<store::MarketDate>(thanksgiving + 1));
    EXPECT_EQ(tradingDayOnOrBefore(calendar, thanksgiving),
              static_cast<store::MarketDate>(thanksgiving - 1));
    // Outside the years the rules know only the table counts.
    const ToolCalendar late = toolCalendar({}, store::marketDateOf(2069, 1, 1));
    EXPECT_TRUE(isTradingDay(late, store::marketDateOf(2069, 1, 1)));
}

}  // namespace
}  // namespace ctrv
