#include "datamod/operations/ticker_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datamod/testing/operation_fixture.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;
using testing::Bytes;
using testing::day;
using testing::hostExists;
using testing::hostFile;
using testing::readBytes;

const testing::Security kAcme{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kAux{"AUX", "AUXILIARY POWER", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kBolt{"BOLT", "BOLT ELECTRIC CORP", day(1990, 1, 1), day(1990, 1, 31), "I"};
const testing::Security kCone{"CONE", "CONE PAPER CO", day(1990, 1, 1), day(1990, 1, 31)};

struct TickerChangeTest : ::testing::Test {
    testing::OperationFixture f;

    void SetUp() override { f.writeSecurities({kAcme, kAux, kBolt, kCone}); }

    void run(std::string_view script) {
        f.keys(script);
        runTickerChange(*f.d);
        EXPECT_EQ(f.readsPastEnd(), 0);
    }

    std::vector<std::string> dataFiles() {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator("DATA"))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::string entryLine(const testing::Security& s, std::string_view ticker, std::string_view name) {
    return std::string(ticker) + "|" + std::string(name) + "|C|NY|01|A|" + s.status + "|" +
           store::formatDate(s.first);
}

// The header's ticker (8 bytes) and name (36) are rewritten; every other byte stays.
void expectRenamedFile(const Bytes& old, const Bytes& now, std::string_view ticker,
                       std::string_view name) {
    ASSERT_EQ(now.size(), old.size());
    Bytes head(44, 0);
    std::copy(ticker.begin(), ticker.end(), head.begin());
    std::copy(name.begin(), name.end(), head.begin() + 8);
    EXPECT_EQ(Bytes(now.begin(), now.begin() + 44), head);
    EXPECT_EQ(Bytes(now.begin() + 44, now.end()), Bytes(old.begin() + 44, old.end()));
}

TEST_F(TickerChangeTest, TheFileFollowsTheTickerWithTheDeviceNameRule) {
    struct Case {
        const testing::Security& security;
        const char* newTicker;
        const char* oldFile;
        const char* newFile;
    };
    const Case cases[] = {{kAux, "AUXB", "AUXXX.DAT", "AUXB.DAT"},
                          {kCone, "CON", "CONE.DAT", "CONXX.DAT"}};
    forEachCase(cases, &Case::newTicker, [&](const Case& c) {
        const Bytes old = readBytes(hostFile(c.oldFile));
        run(c.security.ticker + "<Enter>" + c.newTicker + "<Enter><Enter>Y<Esc>");
        EXPECT_FALSE(hostExists(c.oldFile));
        expectRenamedFile(old, readBytes(hostFile(c.newFile)), c.newTicker, c.security.name);
    });
    EXPECT_EQ(f.listEntries(),
              (std::vector<std::string>{
                  entryLine(kAcme, "ACME", kAcme.name), entryLine(kAux, "AUXB", kAux.name),
                  entryLine(kBolt, "BOLT", kBolt.name), entryLine(kCone, "CON", kCone.name)}));
}

TEST_F(TickerChangeTest, ANewNameReachesTheListAndTheHeader) {
    const Bytes old = readBytes(hostFile("BOLT.DAT"));
    run("BOLT<Enter>BOLX<Enter><C-D>BOLT INDUSTRIES<Enter>Y<Esc>");
    expectRenamedFile(old, readBytes(hostFile("BOLX.DAT")), "BOLX", "BOLT INDUSTRIES");
    EXPECT_EQ(f.listEntries()[2], entryLine(kBolt, "BOLX", "BOLT INDUSTRIES"));
}

// The refused BOLT read BOLT's entry; the change must still carry ACME's fields.
TEST_F(TickerChangeTest, ATakenTickerKeepsTheFieldAndTheOldEntry) {
    run("ACME<Enter>BOLT<Enter>ACMX<Enter><Enter>Y<Esc>");
    EXPECT_EQ(f.listEntries(),
              (std::vector<std::string>{
                  entryLine(kAcme, "ACMX", kAcme.name), entryLine(kAux, "AUX", kAux.name),
                  entryLine(kBolt, "BOLT", kBolt.name), entryLine(kCone, "CONE", kCone.name)}));
    EXPECT_TRUE(hostExists("ACMX.DAT"));
    EXPECT_TRUE(hostExists("BOLT.DAT"));
}

TEST_F(TickerChangeTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* script;
        const char* notice;
    };
    const Case cases[] = {
        {"answer N", [] {}, "ACME<Enter>ACMX<Enter><Enter>N<Esc>", ""},
        {"answer Esc", [] {}, "ACME<Enter>ACMX<Enter><Enter><Esc>", ""},
        {"a price file of the new name, refused in the field",
         [] {
             platform::testing::writeBytes(hostFile("ACMX.DAT"), {7, 7});
         },
         "ACME<Enter>ACMX<Enter><Enter><Esc>", "A price file DATA\\ACMX.DAT exists"},
        {"a rename the file system refuses",
         [] { std::filesystem::create_directory(hostFile("ACMX.DAT")); },
         "ACME<Enter>ACMX<Enter><Enter>Y<Enter><Esc>",
         "Cannot rename DATA\\ACME.DAT to DATA\\ACMX.DAT"},
    };
    forEachCase(cases, &Case::what, [](const Case& c) {
        testing::OperationFixture g;
        g.writeSecurities({kAcme, kBolt});
        c.arrange();
        const auto entries = g.listEntries();
        const Bytes acme = readBytes(hostFile("ACME.DAT"));
        const bool stray = std::filesystem::is_regular_file(hostFile("ACMX.DAT"));
        g.keys(c.script);
        runTickerChange(*g.d);
        EXPECT_EQ(g.readsPastEnd(), 0);
        EXPECT_EQ(g.listEntries(), entries);
        EXPECT_EQ(readBytes(hostFile("ACME.DAT")), acme);
        if (stray) {
            EXPECT_EQ(readBytes(hostFile("ACMX.DAT")), (Bytes{7, 7}));
        }
        if (*c.notice != '\0') {
            ASSERT_EQ(g.notices().size(), 1u);
            EXPECT_NE(g.notices()[0].find(c.notice), std::string::npos) << g.notices()[0];
        } else {
            EXPECT_TRUE(g.notices().empty());
        }
    });
}

TEST_F(TickerChangeTest, ASecurityWithoutAPriceFileHasOnlyItsEntryMoved) {
    std::filesystem::remove(hostFile("CONE.DAT"));
    const auto before = dataFiles();
    run("CONE<Enter>CONF<Enter><Enter>Y<Esc>");
    EXPECT_EQ(f.listEntries()[3], entryLine(kCone, "CONF", kCone.name));
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(TickerChangeTest, AnUnknownOldTickerStaysAndUpErasesTheName) {
    run("NONE<Enter>ACME<Enter><Up><Esc>");
    EXPECT_EQ(
        f.screenAfter("Enter ticker symbol to change", "Enter new ticker symbol")[5].substr(30, 19),
        kAcme.name);
    EXPECT_EQ(f.row(5, 30, 36), std::string(36, ' '));
    EXPECT_EQ(f.screenAfter("Enter new security name", "Enter Y to continue")[11].substr(10, 42),
              std::string(42, ' '));
}

TEST_F(TickerChangeTest, TheNewNameStartsAsTheOldOne) {
    run("ACME<Enter>ACMX<Enter><Esc>");
    EXPECT_EQ(f.screenAfter("Enter new ticker symbol", "Enter new security name")[9].substr(30, 19),
              kAcme.name);
}

TEST_F(TickerChangeTest, NoSecurityListCreatesNothing) {
    std::filesystem::remove(hostFile("SECLIST.IDX"));
    std::filesystem::remove(hostFile("SECLIST.DAT"));
    const auto before = dataFiles();
    runTickerChange(*f.d);
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(TickerChangeTest, ATickerThatNamesNoFileIsRefused) {
    store::SecurityFieldTexts entry;
    ASSERT_GE(store::openSecurityList(f.d->keyed, "DATA\\", entry), 0);
    ASSERT_EQ(store::findSecurity(f.d->keyed, "ACME", entry), 1);
    EXPECT_EQ(changeTicker(f.d->keyed, "DATA\\", entry, "ACME", "..", "X", machineDisk()),
              TickerChangeOutcome::kNoFileName);
    store::closeSecurityList(f.d->keyed);
    EXPECT_EQ(f.listEntries()[0], entryLine(kAcme, "ACME", kAcme.name));
}

}  // namespace
}  // namespace datamod
