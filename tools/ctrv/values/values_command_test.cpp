/*
 * Drives the values command through runCtrv against a small suite built on disk, and checks exit
 * codes, printed tables and error texts. The fixture writes a parameter file and one price file
 * for each test, and run() empties both output streams first, so an assertion sees only the latest
 * run. Prices follow a formula on the day number, which lets an expected cell be worked out by
 * hand. Some tests change the files between runs, so the order of their steps matters.
 */
#include "tools/ctrv/values/values_command.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "common/store/system_parameters.h"
#include "platform/testing/scratch_dir.h"
#include "tools/ctrv/command_table.h"
#include "tools/ctrv/testing/text_lines.h"
#include "tools/ctrv/values/values_table.h"

namespace ctrv {
namespace {

using store::MarketDate;

// Day numbers modulo 7 give 0 for a Monday: 3154 = 7 × 450 + 4 and 3833 = 7 × 547 + 4, so both
// leave 4, a Friday.
constexpr MarketDate kFirst = 3154;   // a Friday in 1988
constexpr MarketDate kJune29 = 3833;  // Friday 29 June 1990

using testing::lines;
using testing::split;

// A suite directory whose data directory DATA holds the price file of ABC.
struct ValuesFixture : ::testing::Test {
    // Being a member, it is constructed before the constructor body, which creates its files by
    // relative paths, and destroyed only after the test has finished.
    platform::testing::ScratchDir dir;

    // The parameter file has to name DATA before any command runs, because the commands find the
    // price file through it.
    ValuesFixture() {
        std::filesystem::create_directory("DATA");
        store::SystemParameters p;
        p.dataDirectory = "DATA\\";
        const auto record = store::encodeSystemParameters(p);
        platform::testing::writeBytes(store::kSystemParametersFile, {record.begin(), record.end()});

        const int h = store::createPriceFile("DATA\\", "ABC", "ABC INC", kFirst, "", "", "", "");
        // From Friday to Friday is 97 whole weeks, so 97 × 5 + 1 = 486 weekdays are written, well
        // over the 146 that the table shows.
        for (int d = kFirst; d <= kJune29; ++d) {
            // Remainders 5 and 6 are Saturday and Sunday, which get no record.
            if (d % 7 >= 5) continue;
            // Closes step through eighths from 30 to 32.25. Eighths are exact in a float, so they
            // print without rounding noise and can be compared as text.
            const float close = 30.0f + static_cast<float>((d * 7) % 19) * 0.125f;
            store::writeDailyRecord(h, kFirst, static_cast<MarketDate>(d),
                                    {close + 0.5f, close - 0.625f, close, 200 + (d * 11) % 300});
        }
        std::array<std::uint8_t, store::kBlockSize> header{};
        // The block is read, changed in one 16-bit field and written back, so the rest of what
        // createPriceFile put there is kept. The field receives the last day written above.
        EXPECT_EQ(store::readBlock(h, 1, header), 512);
        store::writeSigned16(header, 49, kJune29);
        EXPECT_EQ(store::writeBlock(h, 1, header), 512);
        store::closePriceFile(h);
    }

    // Both streams are emptied before the call, so text that must outlast the next run has to be
    // copied first.
    int run(const Arguments& a) {
        out.str("");
        err.str("");
        return runCtrv(a, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(ValuesFixture, PrintsOneNamedRowPerVisibleDay) {
    ASSERT_EQ(run({"values", "ABC", "--date", "06/30/90", "--csv"}), 0) << err.str();
    const std::vector<std::string> rows = lines(out.str());
    ASSERT_EQ(rows.size(), 147u);  // the header and 146 days

    const std::vector<std::string> header = split(rows[0], ',');
    ASSERT_EQ(header.size(), valueColumns().size());
    const std::vector<std::string> leading{"date", "close", "high", "low", "volume"};
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 5), leading);
    for (const char* name : {"phaseOscillator",
                             "macdHistogram",
                             "stochKD",
                             "adxr",
                             "dmIndex",
                             "svma",
                             "volumeSlopeWhole",
                             "pviAverage",
                             "paraShort",
                             "zigzag",
                             "esa18",
                             "esaOscillator",
                             "marketPhase",
                             "volumeAverage",
                             "accumDist",
                             "moneyFlowPct21",
                             "stoch21",
                             "obvLow",
                             "lowSince",
                             "mfi10",
                             "upLimit",
                             "downLimit",
                             "upRating",
                             "downRating",
                             "ruleMessages"}) {
        EXPECT_NE(std::find(header.begin(), header.end(), name), header.end()) << name;
    }
    EXPECT_EQ(header.back(), "ruleMessages");

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> cells = split(rows[r], ',');
        ASSERT_EQ(cells.size(), header.size()) << r;
        // Fatal on purpose: a day without data has empty rating cells as well, and std::stoi below
        // would throw on one.
        ASSERT_FALSE(cells.back().empty()) << r;  // every day here has data and a message
        // The last three columns are upRating, downRating and ruleMessages, so the third from the
        // end is upRating.
        const int up = std::stoi(cells[cells.size() - 3]);
        EXPECT_GE(up, 0);
        EXPECT_LE(up, 100);
    }
    EXPECT_EQ(split(rows.back(), ',')[0], "06/29/90");  // Saturday's window ends on Friday
    // Day 3833 gives (3833 × 7) % 19 = 3, and 30 + 3 × 0.125 = 30.375.
    EXPECT_EQ(split(rows.back(), ',')[1], "30.375");
}

TEST_F(ValuesFixture, PlainOutputSeparatesByTabs) {
    // Also covers the option ahead of the ticker, its form with an equals sign, and a ticker in
    // lower case.
    ASSERT_EQ(run({"values", "--date=06/29/90", "abc"}), 0) << err.str();
    const std::vector<std::string> rows = lines(out.str());
    ASSERT_EQ(rows.size(), 147u);
    EXPECT_EQ(split(rows[0], '\t').size(), valueColumns().size());
    EXPECT_EQ(split(rows[146], '\t')[0], "06/29/90");
    // The date in the other forms every ctrv option takes.
    for (const char* date : {"1990-06-29", "06/29/1990"}) {
        // Copied before run() empties the stream. Each date form is compared with the output of
        // the run before it, which ties them all to the first.
        const std::string plain = out.str();
        ASSERT_EQ(run({"values", "abc", "--date", date}), 0) << date << ": " << err.str();
        EXPECT_EQ(out.str(), plain) << date;
    }
}

TEST_F(ValuesFixture, FailedLoadPrintsTheLoadersMessage) {
    // The first three runs need the suite as the fixture left it. The steps after them add
    // TEMP.DAT and then replace the parameter file, and both changes stay for the rest of the
    // test.
    EXPECT_EQ(run({"values", "XYZ", "--date", "06/29/90"}), 1);
    EXPECT_EQ(err.str(), "Symbol not on file. Please enter again.\n");
    EXPECT_EQ(run({"values", "ABC", "--date", "01/01/80"}), 1);
    EXPECT_EQ(err.str(), "No data for this market date.\n");
    // A ticker that is a path to an existing price file must fail too, with nothing on standard
    // output.
    EXPECT_EQ(run({"values", "..\\DATA\\ABC", "--date", "06/29/90"}), 1);
    EXPECT_TRUE(out.str().empty());
    // A history an interrupted reduction left in TEMP.DAT, holding a day ABC.DAT lacks: its
    // notice, which names the recovery.
    std::filesystem::copy_file("DATA/ABC.DAT", "DATA/TEMP.DAT");
    store::PriceFileHeader header;
    const int h = store::openPriceFileAt("DATA\\TEMP.DAT", header);
    // Day 3836 is the Monday after the last day in ABC.DAT, so the copy now holds a day the
    // original lacks.
    EXPECT_EQ(store::writeDailyRecord(h, kFirst, kJune29 + 3, {31, 30, 30.5f, 100}), 512);
    EXPECT_EQ(store::closePriceFile(h), 0);
    EXPECT_EQ(run({"values", "ABC", "--date", "06/29/90"}), 1);
    EXPECT_EQ(err.str(), "Prices of ABC are in TEMP.DAT: rename it to ABC.DAT.\n");
    // A data directory outside the suite is refused as in every command.
    store::SystemParameters p;
    p.dataDirectory = "..\\DATA\\";
    const auto record = store::encodeSystemParameters(p);
    platform::testing::writeBytes(store::kSystemParametersFile, {record.begin(), record.end()});
    EXPECT_EQ(run({"values", "ABC", "--date", "06/29/90"}), 1);
    EXPECT_NE(err.str().find("lies outside the suite directory"), std::string::npos) << err.str();
}

TEST_F(ValuesFixture, CommandLineErrorsAndHelp) {
    // Code 2 marks a command line that cannot be taken, here a missing ticker and then an option
    // without its value; a failed load gives 1.
    EXPECT_EQ(run({"values"}), 2);
    EXPECT_EQ(run({"values", "ABC", "--date"}), 2);
    // A day the calendar lacks is refused, not rolled into another.
    for (const char* date : {"13/45/25", "02/30/26", "2026-02-29", "tomorrow"}) {
        // The cases are a month 13, a 30 February, a 29 February in a year that is not a leap
        // year, and a word. The message must quote each as typed.
        EXPECT_EQ(run({"values", "ABC", "--date", date}), 2) << date;
        EXPECT_EQ(err.str(),
                  "ctrv values: --date wants a date (YYYY-MM-DD, MM/DD/YYYY or "
                  "MM/DD/YY), not " +
                      std::string(date) + "\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(run({"values", "ABC", "--colour"}), 2);
    EXPECT_EQ(run({"values", "ABC",
                   "--col\x1b"
                   "our"}),
              2);
    // The escape byte comes back in caret notation: 0x1b + 0x40 = 0x5b, which is '[', so the
    // terminal is sent the two characters ^[ and not a control code.
    EXPECT_NE(err.str().find("--col^[our"), std::string::npos) << err.str();
    EXPECT_EQ(run({"nothing"}), 2);
    // Help that was asked for is a success and goes to standard output.
    EXPECT_EQ(run({"values", "--help"}), 0);
    EXPECT_NE(out.str().find("--csv"), std::string::npos);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("values"), std::string::npos);
}

}  // namespace
}  // namespace ctrv
