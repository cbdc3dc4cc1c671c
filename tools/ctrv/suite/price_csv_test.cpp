/*
 * Tests reading CSV text, the calendar checks, the exact storing of prices and the writing of
 * rows. Prices are compared as the two words the store's encoder makes of them rather than as
 * floats, because different floats can be stored alike and the stored words are what must be
 * right. The closing test joins both directions: a row written from stored bytes is parsed again
 * and must give the same bytes.
 */
#include "tools/ctrv/suite/price_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/date_text.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;

store::MarketDate day(int y, int m, int d) {
    return store::marketDateOf(y, m, d);
}

// The words the price file stores for a price.
std::pair<int, int> stored(float price) {
    // The price is encoded as the high, which stands first in the record, so its dollars are at
    // byte 0 and its ten-thousandths at byte 2: 12.5 gives 12 and 5000.
    std::array<std::uint8_t, store::kDailyRecordSize> bytes{};
    store::encodeDailyRecord({price, 0, 0, 0}, bytes, 0);
    return {store::readSigned16(bytes, 0), store::readSigned16(bytes, 2)};
}

TEST(ParsePriceCsv, ReadsColumnsByNameInAnyCaseAndOrder) {
    // One text combines a byte order mark, mixed line endings, a blank line, both date forms and
    // two columns that must be passed over, with the needed ones out of their usual order.
    const CsvTable t = parsePriceCsv(
        "\xEF\xBB\xBFvolume,OPEN,Close,low,HIGH,Date,Adj Close\r\n"
        "1234567,1,12.375,12.0625,12.5,2024-03-01,99\r\n"
        "\r\n"
        "250,1,\"7\",6.99995,7.00004,03/04/2024,99\n");
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_TRUE(t.problems.empty()) << t.problems[0].message;
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].line, 2);
    EXPECT_EQ(t.rows[0].date, day(2024, 3, 1));
    EXPECT_EQ(stored(t.rows[0].record.high), std::make_pair(12, 5000));
    EXPECT_EQ(stored(t.rows[0].record.low), std::make_pair(12, 625));
    EXPECT_EQ(stored(t.rows[0].record.close), std::make_pair(12, 3750));
    EXPECT_EQ(t.rows[0].record.volume, 12346);  // 1234567 shares in hundreds, rounded
    // The blank third line yields no row but is still counted.
    EXPECT_EQ(t.rows[1].line, 4);
    EXPECT_EQ(t.rows[1].date, day(2024, 3, 4));
    EXPECT_EQ(stored(t.rows[1].record.high), std::make_pair(7, 0));  // 7.00004 rounds down
    EXPECT_EQ(stored(t.rows[1].record.low), std::make_pair(7, 0));   // 6.99995 rounds up
    EXPECT_EQ(t.rows[1].record.volume, 3);                           // 250 shares
}

TEST(ParsePriceCsv, ReadsQuotedFieldsAndTrailingSeparators) {
    // The comma inside the quoted note must not split it, or the first row would have seven fields
    // against the header's six. The second row ends in a separator: its empty sixth field is not
    // counted, and the five left reach every needed column.
    const CsvTable t = parsePriceCsv(
        "\"Date\",\"High\",\"Low\",\"Close\",\"Volume\",\"Note\"\n"
        "\"2024-03-01\",\"12.5\",\"12\",\"12.25\",\"1000\",\"a \"\"quoted\"\", note\"\n"
        "2024-03-04,12.5,12,12.123456,1000,\n");
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_TRUE(t.problems.empty()) << t.problems[0].message;
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(stored(t.rows[0].record.close), std::make_pair(12, 2500));
    EXPECT_FALSE(t.rows[0].pricesRounded);
    // The fifth decimal of 12.123456 is a 5, so 1234 becomes 1235.
    EXPECT_EQ(stored(t.rows[1].record.close), std::make_pair(12, 1235));
    EXPECT_TRUE(t.rows[1].pricesRounded);  // said so, not silently
}

TEST(ParsePriceCsv, ReadsSemicolonFilesWithDecimalCommas) {
    // The header's four semicolons against no comma choose the separator. The row then mixes 12,5
    // and 11.25 to show that either mark serves as the decimal point.
    const CsvTable t = parsePriceCsv("Date;High;Low;Close;Volume\n2024-03-01;12,5;11.25;12;1000\n");
    ASSERT_TRUE(t.problems.empty()) << t.problems[0].message;
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(stored(t.rows[0].record.high), std::make_pair(12, 5000));
    EXPECT_EQ(stored(t.rows[0].record.low), std::make_pair(11, 2500));
}

TEST(ParsePriceCsv, RefusesAFileWithoutTheNeededColumns) {
    EXPECT_NE(parsePriceCsv("").error, "");
    // The message gives the missing column in lower case, as the parser's own table has it,
    // whatever case the header uses.
    EXPECT_NE(parsePriceCsv("Date,High,Low,Close\n2024-03-01,1,1,1\n").error.find("volume"),
              std::string::npos);
    // Close and close count as the same column because case is ignored.
    EXPECT_NE(parsePriceCsv("Date,High,Low,Close,Volume,close\n").error.find("twice"),
              std::string::npos);
    // Columns between tabs: the separator is named rather than every column called missing.
    EXPECT_EQ(parsePriceCsv("Date\tHigh\tLow\tClose\tVolume\n2024-03-01\t2\t1\t1\t100\n").error,
              "its fields are separated by tabs, not by commas (nor by semicolons); save it as "
              "comma-separated values");
    // Volume is missing as well, but the tabs are the first thing to put right, so their message
    // takes the place of the one about columns.
    EXPECT_NE(parsePriceCsv("Date\tHigh\tLow\tClose\n").error.find("separated by tabs"),
              std::string::npos);
    // A single stray tab among commas is another matter: the header still splits into four fields,
    // so the missing columns are named, high and low both, as "High\tLow" matches neither.
    EXPECT_NE(parsePriceCsv("Date,High\tLow,Close,Volume\n").error.find("lacks the column(s) high"),
              std::string::npos);
}

TEST(ParsePriceCsv, ListsEveryBadRowWithItsLineNumber) {
    struct Case {
        const char* row;
        const char* complaint;
    };
    // Each row has exactly one fault, since the loop below insists on a single problem. Some sit
    // right at a limit: 1677721600 shares make 16777216 hundreds, one more than fits, and 49
    // shares are the most that still round to 0.
    const Case cases[] = {
        {"2024-02-30,2,1,1,100", "no date"},
        {"24-03-01,2,1,1,100", "no date"},
        {"03/01/24,2,1,1,100", "no date"},  // a file spells the year out
        {"2024-03-01,2,1,1", "has 4 fields"},
        {"2024-03-01,abc,1,1,100", "high is no number"},
        {"2024-03-01,2,1,1e3,100", "close is no number"},
        {"2024-03-01,2,0,1,100", "low 0 is not above 0"},
        {"2024-03-01,2,-1,1,100", "low -1 is not above 0"},
        {"2024-03-01,32768,1,1,100", "too large"},
        {"2024-03-01,2,1,1,0", "volume 0 is not above 0"},
        {"2024-03-01,2,1,1,1677721600", "too large"},
        {"2024-03-01,2,1,1,12x", "volume is no number"},
        {"2024-03-01,1,2,1,100", "high 1 is below low 2"},
        {"2024-03-01,2,1,1,49", "rounds to 0 hundreds"},
        {"2024-03-01,2000.0005,1,1,100", "cannot be held exactly"},
        {"2024-03-01,2,1,1,100,7", "has 6 fields, the header names 5"},
        {"2024-03-01,\"2,5\",1,1,100", "high is no number: \"2,5\""},
        {"2024-03-01,\"2\"x,1,1,100", "high is no number"},
        // A field's control characters are shown, not sent to the terminal.
        {"2024-03-01,\x1b[2J,1,1,100", "high is no number: \"^[[2J\""},
        {"2024-03-01,2,1,1,\"\x1b]0;x\x07\"", "volume is no number: \"^[]0;x^G\""},
        {"\x1b[31m,2,1,1,100", "no date (YYYY-MM-DD or MM/DD/YYYY): \"^[[31m\""},
        {"2024-03-01,2,1,-\x1b,100", "close is no number: \"-^[\""},
    };
    forEachCase(cases, [](const Case& c) {
        const CsvTable t = parsePriceCsv(std::string("Date,High,Low,Close,Volume\n") +
                                         "2024-02-29,2,1,1,100\n" + c.row + "\n");
        ASSERT_EQ(t.problems.size(), 1u) << c.row;
        EXPECT_EQ(t.problems[0].line, 3) << c.row;
        EXPECT_NE(t.problems[0].message.find(c.complaint), std::string::npos)
            << c.row << ": " << t.problems[0].message;
        EXPECT_EQ(t.rows.size(), 1u) << c.row;  // the good row stays
    });
}

TEST(CheckRowDates, RefusesDaysThePriceFileCannotTake) {
    store::HolidayTable holidays{};
    // A Wednesday, so that only the holiday table can be the reason for refusing it.
    holidays[0] = day(2024, 3, 6);
    // Only the line and the date matter to the check, so the records stay empty. Lines start at 2,
    // as they would below a header.
    const std::vector<CsvRow> rows = {
        {2, day(2024, 3, 4), {}},  // Monday, before the first date
        {3, day(2024, 3, 5), {}},  // good
        {4, day(2024, 3, 6), {}},  // holiday
        {5, day(2024, 3, 9), {}},  // Saturday
        {6, day(2024, 3, 5), {}},  // repeats line 3
        {7, day(2024, 3, 7), {}},  // good
    };
    // Today lies after all the rows, which keeps that check out of this part.
    const std::vector<CsvProblem> p =
        checkRowDates(rows, holidays, day(2024, 3, 5), day(2024, 3, 15));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].line, 2);
    EXPECT_NE(p[0].message.find("before the price file's first date 2024-03-05"),
              std::string::npos);
    EXPECT_EQ(p[1].line, 4);
    EXPECT_NE(p[1].message.find("holiday"), std::string::npos);
    EXPECT_EQ(p[2].line, 5);
    EXPECT_NE(p[2].message.find("Saturday"), std::string::npos);
    EXPECT_EQ(p[3].line, 6);
    EXPECT_NE(p[3].message.find("repeats line 3"), std::string::npos);
    // Without a price file there is no first date to keep to.
    EXPECT_EQ(checkRowDates(rows, holidays, std::nullopt, day(2024, 3, 15)).size(), 3u);
    // Nor days before 1980 or after today.
    const std::vector<CsvRow> far = {{2, day(1979, 12, 31), {}}, {3, day(2024, 3, 11), {}}};
    // Both days are Mondays and neither is in the holiday table, so the two limits alone refuse
    // them.
    const std::vector<CsvProblem> q = checkRowDates(far, holidays, std::nullopt, day(2024, 3, 8));
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NE(q[0].message.find("before 1980-01-01"), std::string::npos) << q[0].message;
    EXPECT_NE(q[1].message.find("after today 2024-03-08"), std::string::npos) << q[1].message;
}

// A price of ten-thousandths is stored as exactly those or refused, though the file truncates
// the float it is given: below 1024 dollars every one is held, sixteenths always are.
TEST(StorablePrice, IsStoredAsExactlyTheWordsMeantOrRefused) {
    int refused = 0;
    // The values crowd around 1024, where the gap between floats grows past a ten-thousandth, and
    // end at the largest whole dollar a signed word holds.
    for (int whole : {0, 1, 12, 99, 1000, 1023, 1024, 9999, 32767}) {
        for (int fraction = 0; fraction < 10000; ++fraction) {
            if (whole == 0 && fraction == 0) continue;
            const std::optional<float> price = storablePrice(whole, fraction);
            if (!price) {
                ASSERT_GE(whole, 1024) << whole << "." << fraction;
                // A sixteenth of a dollar is 625 ten-thousandths, so a refused fraction must not
                // be a multiple of 625.
                ASSERT_NE(fraction % 625, 0) << whole << "." << fraction;
                ++refused;
                continue;
            }
            ASSERT_EQ(stored(*price), std::make_pair(whole, fraction)) << whole << "." << fraction;
        }
    }
    // Shows that the loop did reach prices that cannot be held, so the two conditions on a refusal
    // were really tried.
    EXPECT_GT(refused, 0);
}

TEST(CsvRowText, WritesTheStoredWordsThatParsePriceCsvReadsBack) {
    // 10.9 is stored as 10 and 9000 but read back as a float just below 10.9: the row is made
    // from the words, so it keeps the price.
    PriceDay held;
    held.date = day(2024, 3, 1);
    held.record = {*storablePrice(12, 5000), *storablePrice(11, 625), *storablePrice(10, 9000),
                   4321};
    // Must be filled in here, because csvRowText reads the stored bytes and not the record. The
    // volume of 4321 hundreds comes out as 432100 shares.
    held.stored = storedRecord(held.record);
    const std::string row = csvRowText(held);
    EXPECT_EQ(row, "2024-03-01,12.5,11.0625,10.9,432100");
    const CsvTable t = parsePriceCsv(std::string(kCsvHeader) + "\n" + row + "\n");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].date, held.date);
    EXPECT_EQ(storedRecord(t.rows[0].record), held.stored);

    // The zero after the point has to be put back, since the stored word is just 625.
    EXPECT_EQ(decimalPriceText(0, 625), "0.0625");
    EXPECT_EQ(decimalPriceText(32767, 9999), "32767.9999");
    EXPECT_EQ(decimalPriceText(-3, -5000), "-3.5");  // a damaged record, shown as it is
}

}  // namespace
}  // namespace ctrv
