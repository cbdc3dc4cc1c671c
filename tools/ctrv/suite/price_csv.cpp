/*
 * Turns CSV text into price records and stored records back into CSV text. Reading goes line by
 * line: the first line that is not blank fixes the separator and the column positions, and a later
 * one becomes a row or adds problems under its line number, so a bad row does not stop the rest.
 * The calendar checks are a second pass over the rows that read well, because they need the
 * holiday table and the price file's first date. Prices travel as integers of ten-thousandths and
 * become floats only once storablePrice has found one that the store's encoder turns into exactly
 * those words. Writing starts from the stored words too, so float error does not reach the text.
 */
#include "tools/ctrv/suite/price_csv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "common/store/binary_fields.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

// csvRowText writes its fields in this order, so the two must change together. No line break is
// included; the caller adds it.
const char* const kCsvHeader = "Date,High,Low,Close,Volume";

namespace {

constexpr long long kPriceLimit = 32768;  // whole dollars are a signed word
// The largest unsigned 24-bit number, the width csvRowText reads the volume back with. It counts
// hundreds of shares, not shares.
constexpr long long kVolumeLimit = 16777215;
// Spelled in lower case because readHeader lowers a header name before comparing. The order must
// be that of Column, which indexes this array and Header::at.
constexpr std::array<std::string_view, 5> kColumns{"date", "high", "low", "close", "volume"};
// High, low and close must stay next to each other in this order: readRow finds a price's place as
// c - kHigh, giving 0, 1 and 2.
enum Column { kDate, kHigh, kLow, kClose, kVolume };

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result is a view into the caller's text and must not outlive it. A carriage return is not
// trimmed here; parsePriceCsv takes it off the line.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The fields of one line. A field that begins with a quote runs to the closing quote, so
// that a separator inside it stays in the field; a doubled quote inside stands for one.
std::vector<std::string> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        std::string field;
        // Blanks before a field are skipped first, so that a quote after them still opens a quoted
        // field.
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at < line.size() && line[at] == '"') {
            for (++at; at < line.size(); ++at) {
                if (line[at] != '"') {
                    field.push_back(line[at]);
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    field.push_back('"');
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
            // Whatever stands between the closing quote and the separator belongs to the field,
            // so that a stray character makes it unreadable rather than vanish.
        }
        // With no separator left, find gives npos and the minimum makes the end of the line the
        // end of the field. A quote that is never closed has already taken everything up to there.
        const std::size_t end = std::min(line.find(separator, at), line.size());
        field += line.substr(at, end - at);
        fields.emplace_back(trimmed(field));
        // A separator at the very end leaves one more pass with at equal to the line's size, which
        // adds an empty field: "a," gives "a" and "". usedFields discounts such fields later.
        if (end == line.size()) return fields;
        at = end + 1;
    }
}

// The fields without the empty ones at the end (a trailing separator).
std::size_t usedFields(const std::vector<std::string>& fields) {
    std::size_t n = fields.size();
    while (n > 0 && fields[n - 1].empty())
        --n;
    return n;
}

// A decimal number in units of 1/10^scale, rounded half up: nothing unless the text is
// digits with at most one decimal point (and an optional sign). With `commaPoint` a comma
// serves as the decimal point as well. `rounded` tells whether digits were dropped.
std::optional<long long> scaledNumber(std::string_view text, int scale, bool commaPoint,
                                      bool& rounded) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long whole = 0, fraction = 0;
    // Counts the digits after the point, the first dropped one included, so that this digit alone
    // decides the rounding. At scale 4, 12.123456 keeps 1234, rounds up on the 5 and ignores the
    // 6: 121235.
    int decimals = 0;
    bool seenPoint = false, seenDigit = false, roundUp = false;
    rounded = false;
    for (char c : text) {
        // A second point falls through to the refusal below, so a thousands separator is not
        // accepted: with commaPoint, 1,234.5 fails at its full stop.
        if ((c == '.' || (commaPoint && c == ',')) && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (!seenPoint) {
                // Keeps the arithmetic within long long: whole can reach about 10^13 at most, and
                // the four further digits of a price bring it to about 10^17.
                if (whole > 1'000'000'000'000LL) return std::nullopt;
                whole = whole * 10 + (c - '0');
            } else if (decimals < scale) {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            } else {
                if (decimals == scale) roundUp = c >= '5';
                // Dropped zeros lose nothing, so 12.50000 does not count as rounded.
                rounded = rounded || c != '0';
                ++decimals;
            }
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text, a lone sign and a lone point, while "12." and ".5" pass.
    if (!seenDigit) return std::nullopt;
    for (; decimals < scale; ++decimals)
        fraction *= 10;
    long long value = whole;
    for (int i = 0; i < scale; ++i)
        value *= 10;
    // The rounding is added to the combined number so that it carries into the whole part: 6.99995
    // gives 60000 + 9999 + 1 = 70000, which is 7 dollars.
    value += fraction + (roundUp ? 1 : 0);
    return negative ? -value : value;
}

std::optional<store::MarketDate> csvDate(std::string_view text) {
    // Two-digit years are for typing; a file spells the year out.
    if (text.find('/') != std::string_view::npos && text.size() - text.rfind('/') - 1 != 4)
        return std::nullopt;
    return parseDateText(text);
}

// The two words of a price, whole dollars and ten-thousandths, as a number of ten-thousandths.
long long storedTenThousandths(float price) {
    // The price goes through the store's own encoder, in the place of the high, so that the answer
    // follows whatever that encoder does to a float.
    std::array<std::uint8_t, store::kDailyRecordSize> bytes{};
    store::encodeDailyRecord({price, 0, 0, 0}, bytes, 0);
    return store::readSigned16(bytes, store::kDailyHighAt + store::kPriceWholeAt) * 10000LL +
           store::readSigned16(bytes, store::kDailyHighAt + store::kPriceFractionAt);
}

// Takes 0 for Monday to 6 for Sunday and does not check the range. checkRowDates deals with 7, its
// mark for a holiday, before it calls this.
std::string weekdayName(int weekday) {
    constexpr std::array<const char*, 7> kNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};
    return kNames[static_cast<std::size_t>(weekday)];
}

// The column positions of the header, or the reason it cannot serve.
struct Header {
    std::array<std::size_t, 5> at{};
    std::size_t width = 0;   // the fields the header names
    std::size_t needed = 0;  // the fields a row must have to reach every column
    std::string error;
};

Header readHeader(const std::vector<std::string>& names) {
    Header header;
    header.width = usedFields(names);
    std::array<bool, 5> found{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = lower(names[i]);
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            if (name != kColumns[c]) continue;
            // The first error found is the one kept, so a repeated column is reported ahead of
            // missing ones. Only the five needed columns are checked; others may repeat.
            if (found[c] && header.error.empty())
                header.error = "the header names the column " + name + " twice";
            found[c] = true;
            header.at[c] = i;
        }
    }
    std::string missing;
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        if (!found[c]) missing += (missing.empty() ? "" : ", ") + std::string(kColumns[c]);
    if (!missing.empty() && header.error.empty())
        header.error = "the header (the first line) lacks the column(s) " + missing +
                       "; it needs Date, High, Low, Close and Volume";
    // For the header volume,OPEN,Close,low,HIGH,Date,Adj Close the last needed column is Date at
    // position 5, so needed is 6 and width 7: a row may leave out the final field.
    header.needed = *std::max_element(header.at.begin(), header.at.end()) + 1;
    return header;
}

std::string quoted(std::string_view text) {
    return "\"" + escaped(text) + "\"";
}

// A price column of a row in ten-thousandths, or nothing and the complaint.
std::optional<long long> priceField(std::string_view name, const std::string& text, bool commaPoint,
                                    bool& rounded, std::vector<std::string>& complaints) {
    // Each test below relies on the ones before it: the value is above 0 and below 327680000 by
    // the time it is split into dollars and ten-thousandths, so both parts fit an int and neither
    // is negative. A failing price adds exactly one complaint.
    const std::optional<long long> value = scaledNumber(text, 4, commaPoint, rounded);
    const std::string n = std::string(name) + " " + escaped(text);
    if (!value)
        complaints.push_back(std::string(name) + " is no number: " + quoted(text));
    else if (*value <= 0)
        complaints.push_back(n + " is not above 0");
    else if (*value >= kPriceLimit * 10000)
        complaints.push_back(n + " is too large (it must be below 32768)");
    else if (!storablePrice(static_cast<int>(*value / 10000), static_cast<int>(*value % 10000)))
        complaints.push_back(n +
                             " cannot be held exactly by the price file (its prices are single "
                             "precision); round it to sixteenths of a dollar");
    else
        return value;
    return std::nullopt;
}

// The volume column of a row in hundreds, or nothing and the complaint.
std::optional<std::int32_t> volumeField(const std::string& text, bool commaPoint,
                                        std::vector<std::string>& complaints) {
    bool rounded = false;
    // Scale 0 rounds a fraction of a share to a whole share first; the hundreds are rounded from
    // that. 49 shares give 99 / 100 = 0 and are refused, 50 give 1, and 1677721549 give 16777215,
    // the last that fits.
    const std::optional<long long> shares = scaledNumber(text, 0, commaPoint, rounded);
    const std::string shown = "volume " + escaped(text);
    if (!shares) {
        complaints.push_back("volume is no number: " + quoted(text));
    } else if (*shares <= 0) {
        complaints.push_back(shown + " is not above 0");
    } else if ((*shares + 50) / 100 == 0) {
        complaints.push_back(shown +
                             " rounds to 0 hundreds of shares; the price file keeps hundreds");
    } else if ((*shares + 50) / 100 > kVolumeLimit) {
        complaints.push_back(shown + " is too large (at most 1677721549 shares)");
    } else {
        return static_cast<std::int32_t>((*shares + 50) / 100);
    }
    return std::nullopt;
}

// One data line: the row, or the reasons it cannot be read.
std::optional<CsvRow> readRow(const std::vector<std::string>& fields, const Header& header,
                              bool commaPoint, int line, std::vector<CsvProblem>& problems) {
    const std::size_t used = usedFields(fields);
    // The lower bound also protects the indexing below: every position in header.at is less than
    // needed, and so within fields.
    if (used < header.needed || used > header.width) {
        problems.push_back({line, "has " + std::to_string(used) + " fields, the header names " +
                                      std::to_string(header.width)});
        return std::nullopt;
    }
    CsvRow row;
    row.line = line;
    const std::string& dateText = fields[header.at[kDate]];
    const std::optional<store::MarketDate> date = csvDate(dateText);
    // Complaints of all columns are gathered before the row is given up, so one run shows
    // everything wrong with it.
    std::vector<std::string> complaints;
    if (!date) complaints.push_back("no date (YYYY-MM-DD or MM/DD/YYYY): " + quoted(dateText));
    std::array<std::optional<long long>, 3> prices;
    for (Column c : {kHigh, kLow, kClose}) {
        bool rounded = false;
        prices[static_cast<std::size_t>(c - kHigh)] =
            priceField(kColumns[c], fields[header.at[c]], commaPoint, rounded, complaints);
        row.pricesRounded = row.pricesRounded || rounded;
    }
    const std::optional<std::int32_t> volume =
        volumeField(fields[header.at[kVolume]], commaPoint, complaints);
    // Only an empty list proves that both prices hold a value, so it must be tested first. The
    // comparison is made after rounding: a high of 6.99995 and a low of 7.00004 are both 70000 and
    // pass.
    if (complaints.empty() && *prices[0] < *prices[1])
        complaints.push_back("high " + escaped(fields[header.at[kHigh]]) + " is below low " +
                             escaped(fields[header.at[kLow]]));
    if (!complaints.empty()) {
        for (std::string& complaint : complaints)
            problems.push_back({line, std::move(complaint)});
        return std::nullopt;
    }
    row.date = *date;
    // Dereferencing is sound here because priceField has already had an answer from storablePrice
    // for the same two numbers.
    auto price = [](long long v) {
        return *storablePrice(static_cast<int>(v / 10000), static_cast<int>(v % 10000));
    };
    row.record = {price(*prices[0]), price(*prices[1]), price(*prices[2]), *volume};
    return row;
}

}  // namespace

CsvTable parsePriceCsv(std::string_view text) {
    CsvTable table;
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and that
    // column would be reported missing.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::optional<Header> header;
    char separator = ',';
    bool commaPoint = false;
    int line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines are cut before quotes are looked at, so a quoted field cannot run over a line
        // break.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so that the numbers agree with what an editor
        // shows.
        ++line;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        if (trimmed(content).empty()) continue;
        if (!header) {
            const auto count = [&](char c) {
                return std::count(content.begin(), content.end(), c);
            };
            // Decided once, from the header alone; a tie stays with the comma. Decimal commas in
            // the rows therefore have no say in it.
            if (count(';') > count(',')) {
                separator = ';';
                commaPoint = true;
            }
            const std::vector<std::string> names = splitFields(content, separator);
            header = readHeader(names);
            if (!header->error.empty()) {
                table.error = header->error;
                // One field with tabs in it: the columns are all there, but between tabs.
                if (usedFields(names) <= 1 && count('\t') > 0)
                    table.error =
                        "its fields are separated by tabs, not by commas (nor by "
                        "semicolons); save it as comma-separated values";
                return table;
            }
            continue;
        }
        std::optional<CsvRow> row =
            readRow(splitFields(content, separator), *header, commaPoint, line, table.problems);
        if (row) table.rows.push_back(*row);
    }
    // Reached for a text of nothing but blank lines as well. A header without rows is no error:
    // the table is simply empty.
    if (!header) table.error = "the file is empty: no header line";
    return table;
}

std::vector<CsvProblem> checkRowDates(const std::vector<CsvRow>& rows,
                                      const store::HolidayTable& holidays,
                                      std::optional<store::MarketDate> firstDate,
                                      store::MarketDate today) {
    std::vector<CsvProblem> problems;
    // Holds the line that first gave each accepted date. A row refused for another reason is not
    // entered, and emplace keeps the first entry, so a third copy names the same line as the
    // second.
    std::map<store::MarketDate, int> seen;
    for (const CsvRow& row : rows) {
        const std::string date = isoDate(row.date);
        // 0 to 4 are Monday to Friday, 5 and 6 the weekend, 7 a holiday. The chain below stops at
        // the first match, so a row gets one problem at most, and a slot is computed only for
        // dates not before firstDate.
        const int weekday = store::weekdayOf(row.date, holidays);
        if (row.date < kEarliestPriceDate) {
            problems.push_back({row.line, date + " is before 1980-01-01, the earliest day a "
                                                 "price file takes"});
        } else if (row.date > today) {
            problems.push_back({row.line, date + " is after today " + isoDate(today)});
        } else if (weekday == 7) {
            problems.push_back({row.line, date + " is a holiday of the holiday table"});
        } else if (weekday > 4) {
            problems.push_back({row.line, date + " is a " + weekdayName(weekday)});
        } else if (firstDate && row.date < *firstDate) {
            problems.push_back(
                {row.line, date + " is before the price file's first date " + isoDate(*firstDate)});
        } else if (firstDate && store::priceSlotOf(*firstDate, row.date).slot > store::kLastSlot) {
            problems.push_back({row.line, date + " lies beyond the last day the price file " +
                                              "can hold after its first date " +
                                              isoDate(*firstDate)});
        } else if (auto [at, added] = seen.emplace(row.date, row.line); !added) {
            problems.push_back({row.line, date + " repeats line " + std::to_string(at->second)});
        }
    }
    return problems;
}

std::optional<float> storablePrice(int whole, int tenThousandths) {
    const long long want = whole * 10000LL + tenThousandths;
    float price = static_cast<float>(whole + tenThousandths / 10000.0);
    // The file truncates the float it is given; the neighbouring floats may keep what was meant.
    for (int step = 0; step < 4; ++step) {
        // The nearest float to 10.9 is about 10.8999996, which truncates to 8999; one step up,
        // about 10.9000006, gives 9000. For 2000.0005 the neighbours give 4 and 6, so the search
        // swings between them until the step limit ends it.
        const long long got = storedTenThousandths(price);
        if (got == want) return price;
        price = std::nextafter(price, got < want ? 1e9f : -1e9f);
    }
    return std::nullopt;
}

std::string decimalPriceText(int whole, int tenThousandths) {
    // The words are joined before the sign is taken, so that a negative fraction under zero
    // dollars keeps its minus: 0 and -5000 give "-0.5".
    const long long stored = whole * 10000LL + tenThousandths;
    const long long magnitude = stored < 0 ? -stored : stored;
    std::string text = (stored < 0 ? "-" : "") + std::to_string(magnitude / 10000);
    if (const long long fraction = magnitude % 10000; fraction > 0) {
        std::string digits = std::to_string(fraction);
        // Restores the leading zeros the number lost: 625 becomes "0625", where "625" would read
        // as ten times as much. The loop after it ends because a fraction above 0 has a digit
        // other than 0.
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

std::string csvRowText(const PriceDay& day) {
    std::string row = isoDate(day.date);
    // Only the date and the stored bytes of the day are used; its float record is not consulted.
    for (std::size_t at : {store::kDailyHighAt, store::kDailyLowAt, store::kDailyCloseAt})
        row +=
            "," + decimalPriceText(store::readSigned16(day.stored, at + store::kPriceWholeAt),
                                   store::readSigned16(day.stored, at + store::kPriceFractionAt));
    return row + "," +
           std::to_string(store::readUnsigned24(day.stored, store::kDailyVolumeAt) * 100ULL);
}

}  // namespace ctrv
