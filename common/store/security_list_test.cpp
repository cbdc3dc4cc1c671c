/*
 * Runs the security list against real files in a scratch directory, comparing return codes with
 * the bytes left on disk. Since openSecurityList refuses to create a list, most tests first call
 * createList, then open, store entries built by entry(), and read them back by look-up or walk.
 * Two tests go on to the price files, whose headers repeat fields of the list, and one compares
 * the index before and after an open that may only read.
 */
#include "common/store/security_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "common/store/keyed/keyed_file_checker.h"
#include "common/store/price_file.h"
#include "platform/testing/scratch_dir.h"

namespace store {
namespace {

using platform::testing::readBytes;
using platform::testing::ScratchDir;
using Bytes = std::vector<std::uint8_t>;

// Another program of the suite creates the list; here an open and close of the store does.
void createList(const std::string& directory) {
    KeyedFileState state;
    SecurityFieldTexts texts;
    std::string base = securityListBase(directory);
    // Calls keyedFile directly, because 'O' there creates a missing list, which openSecurityList
    // would answer with -1.
    EXPECT_GE(
        keyedFile(state, 'O', base, 0, texts, kSecurityListLayout, kIdentityFieldNumbers, 128), 0);
    EXPECT_EQ(
        keyedFile(state, 'C', base, 0, texts, kSecurityListLayout, kIdentityFieldNumbers, 128), 0);
}

SecurityFieldTexts entry(const std::string& ticker, const std::string& name, const char* status) {
    // Index 0 is unused, so each text stands at its field number. The texts of fields 3 to 6 fill
    // their widths of 1, 2, 2 and 1 exactly.
    return {"", ticker, name, "1", "22", "33", "4", status, "01/01/90"};
}

TEST(SecurityList, AMissingIndexIsNeverCreated) {
    ScratchDir dir;
    std::filesystem::create_directory("DATA");
    // A data file without its index: the existence test looks for SECLIST.IDX alone, so this still
    // counts as no list.
    platform::testing::writeBytes("DATA/SECLIST.DAT", Bytes(512, 0));
    KeyedFileState state;
    SecurityFieldTexts texts;
    EXPECT_FALSE(securityListExists("DATA\\"));
    EXPECT_EQ(openSecurityList(state, "DATA\\", texts), -1);
    EXPECT_FALSE(std::filesystem::exists("DATA/SECLIST.IDX"));
    EXPECT_EQ(state.dataHandle, -1);
}

TEST(SecurityList, EntriesAreStoredFieldByField) {
    ScratchDir dir;
    std::filesystem::create_directory("DATA");
    createList("DATA\\");
    KeyedFileState state;
    SecurityFieldTexts texts;
    ASSERT_GE(openSecurityList(state, "DATA\\", texts), 0);

    SecurityFieldTexts ibm = entry("IBM", "Intl Machines", "A");
    EXPECT_EQ(storeSecurity(state, "IBM", ibm), 0);
    SecurityFieldTexts wide = entry("ABCDEFGH", std::string(35, 'n'), "I");
    EXPECT_EQ(storeSecurity(state, "ABCDEFGH", wide), 0);

    // Read while the list is still open: a stored entry must be on the disk by the time
    // storeSecurity returns.
    Bytes dat = readBytes("DATA/SECLIST.DAT");
    Bytes expected(128, 0);
    std::memcpy(&expected[0], "IBM", 3);  // NUL-padded to 8
    std::memcpy(&expected[8], "Intl Machines", 13);
    // Fields 3 to 6 take six bytes, 43 to 48. The seventh character lands on 49 and is replaced by
    // the status in the next statement.
    std::memcpy(&expected[43], "1223340", 7);
    expected[49] = 'A';
    std::memcpy(&expected[50], "01/01/90", 8);
    // Records lie in the order they were added, from offset 0 without a file header: IBM comes
    // first here although ABCDEFGH sorts before it.
    EXPECT_EQ(Bytes(dat.begin(), dat.begin() + 128), expected);
    // The 8-byte ticker and the 35-byte name fill their fields without terminators.
    EXPECT_EQ(std::string(dat.begin() + 128, dat.begin() + 136), "ABCDEFGH");
    EXPECT_EQ(std::string(dat.begin() + 136, dat.begin() + 171), std::string(35, 'n'));
    // Entry two starts at 128, so this is its offset 43, field 3: the full-width name did not run
    // over into it.
    EXPECT_EQ(dat[171], '1');

    SecurityFieldTexts got;
    EXPECT_EQ(findSecurity(state, "ABCDEFGH", got), 1);
    EXPECT_EQ(got[kTickerField], "ABCDEFGH");
    EXPECT_EQ(got[kNameField], std::string(35, 'n'));
    EXPECT_FALSE(isActiveSecurity(got));
    // Strictly less, because the sizes count one byte more than the field: the name has 35
    // characters against 36.
    for (std::size_t k = 1; k <= 8; ++k)
        EXPECT_LT(got[k].size(), kSecurityTextSizes[k]) << k;
    SecurityFieldTexts untouched = entry("X", "kept", "A");
    EXPECT_EQ(findSecurity(state, "NONE", untouched), 0);
    EXPECT_EQ(untouched[kNameField], "kept");
    closeSecurityList(state);
    KeyedFileReport report = checkKeyedFile("DATA/SECLIST.IDX", "DATA/SECLIST.DAT", 128);
    EXPECT_TRUE(report.sound()) << report.describe();
}

TEST(SecurityList, AStatusPassRewritesEveryEntryInTickerOrder) {
    ScratchDir dir;
    createList("");
    KeyedFileState state;
    SecurityFieldTexts texts;
    ASSERT_GE(openSecurityList(state, "", texts), 0);
    std::vector<std::string> tickers;
    for (int i = 0; i < 50; ++i) {
        // 37 and 50 share no factor, so the 50 numbers each come once but out of order: T0, T37,
        // T24, T11 and so on.
        std::string ticker = "T" + std::to_string((i * 37) % 50);
        SecurityFieldTexts e = entry(ticker, "Name " + ticker, "A");
        storeSecurity(state, ticker, e);
        tickers.push_back(ticker);
        closePriceFile(createPriceFile("", ticker, e[2], 3654, "1", "22", "33", "4"));
    }
    // Sorted as text, as the keys are: T10 comes before T2.
    std::sort(tickers.begin(), tickers.end());

    std::vector<std::string> seen;
    std::string ticker;
    // Each entry is rewritten while the walk stands on it. The key stays the same, and the walk
    // must still find its next entry. A negative result ends the loop like the 0 at the end, and
    // the comparison with `tickers` then shows what was left out.
    for (int r = firstSecurity(state, ticker, texts); r > 0;
         r = nextSecurity(state, ticker, texts)) {
        seen.push_back(ticker);
        texts[kStatusField] = "I";
        ASSERT_EQ(storeSecurity(state, ticker, texts), 1);
        MarketDate first = 0, last = 0;
        // The status just set in `texts` goes on into the price file of the same ticker.
        EXPECT_EQ(updatePriceHeader("", texts[kTickerField], texts, first, last), 0);
    }
    EXPECT_EQ(seen, tickers);
    for (const std::string& t : tickers) {
        ASSERT_EQ(findSecurity(state, t, texts), 1);
        EXPECT_EQ(texts[kStatusField], "I");
        // In the price file's header the status is at offset 59, not at 49 as in the list entry.
        EXPECT_EQ(readBytes(t + ".DAT")[59], 'I');
    }
    EXPECT_EQ(deleteSecurity(state, "T7"), 1);
    EXPECT_EQ(deleteSecurity(state, "T7"), 0);
    EXPECT_EQ(findSecurity(state, "T7", texts), 0);
    closeSecurityList(state);
}

// The readers (listings, exports, look-ups) open the list to read: nothing is stamped or
// created, and a change through such an open is refused.
TEST(SecurityList, AnOpenToReadLeavesTheListAsItIs) {
    ScratchDir dir;
    std::filesystem::create_directory("DATA");
    KeyedFileState state;
    EXPECT_EQ(openSecurityListToRead(state, "DATA\\"), -1);
    EXPECT_FALSE(std::filesystem::exists("DATA/SECLIST.IDX"));
    createList("DATA\\");
    SecurityFieldTexts texts;
    ASSERT_GE(openSecurityList(state, "DATA\\", texts), 0);
    SecurityFieldTexts ibm = entry("IBM", "Intl Machines", "A");
    ASSERT_EQ(storeSecurity(state, "IBM", ibm), 0);
    EXPECT_EQ(closeSecurityList(state), 0);
    // Taken after the close, so that it includes whatever the writing open put into the index.
    const Bytes index = readBytes("DATA/SECLIST.IDX");

    ASSERT_GE(openSecurityListToRead(state, "DATA\\"), 0);
    std::string ticker;
    EXPECT_GT(firstSecurity(state, ticker, texts), 0);
    EXPECT_EQ(ticker, "IBM");
    EXPECT_EQ(texts[kNameField], "Intl Machines");
    EXPECT_EQ(nextSecurity(state, ticker, texts), 0);
    EXPECT_EQ(findSecurity(state, "IBM", texts), 1);
    // The entry exists, so without the refusal this would give 1, as would the deletion below.
    EXPECT_EQ(storeSecurity(state, "IBM", ibm), kOpenedToRead);
    EXPECT_EQ(deleteSecurity(state, "IBM"), kOpenedToRead);
    EXPECT_EQ(closeSecurityList(state), 0);
    // Comparing the whole index also catches a stamp in its header, which no look-up would show.
    EXPECT_EQ(readBytes("DATA/SECLIST.IDX"), index);
    EXPECT_FALSE(std::filesystem::exists("DATA/SECLIST.JNL"));
}

TEST(SecurityList, ATickerThatIsNoPlainNameHasNoPriceFile) {
    ScratchDir dir;
    std::filesystem::create_directory("DATA");
    createList("DATA\\");
    // Lies one level above DATA. One repeated value in all 512 bytes makes any write to it visible
    // in the comparison at the end.
    platform::testing::writeBytes("SECRET.DAT", Bytes(512, 0x55));
    KeyedFileState state;
    SecurityFieldTexts texts;
    ASSERT_GE(openSecurityList(state, "DATA\\", texts), 0);
    SecurityFieldTexts bad = entry("..\\SECRET", "escape", "A");
    storeSecurity(state, "..\\SECRET", bad);
    std::string ticker;
    ASSERT_GT(firstSecurity(state, ticker, texts), 0);
    MarketDate first = 0, last = 0;
    // The list holds the entry, yet its ticker is refused once it is to become a file name.
    EXPECT_EQ(updatePriceHeader("DATA\\", texts[kTickerField], texts, first, last), -1);
    EXPECT_EQ(readBytes("SECRET.DAT"), Bytes(512, 0x55));
    closeSecurityList(state);
}

}  // namespace
}  // namespace store
