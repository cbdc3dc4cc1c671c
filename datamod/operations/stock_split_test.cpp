#include "datamod/operations/stock_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "datamod/testing/operation_test_fixture.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;

struct SplitCase {
    store::DailyRecord before;
    float factor;
    store::DailyRecord after;
};

TEST(SplitRecord, DividesPricesAndMultipliesTheVolumeInSinglePrecision) {
    const SplitCase cases[] = {
        {{50.5f, 49.75f, 50.0f, 1200}, 2.0f, {25.25f, 24.875f, 25.0f, 2400}},
        {{10.0f, 10.0f, 10.0f, 1000}, 3.0f, {10.0f / 3.0f, 10.0f / 3.0f, 10.0f / 3.0f, 3000}},
        {{10.5f, 9.0f, 6.0f, 1001}, 1.5f, {7.0f, 6.0f, 4.0f, 1501}},
        // In single precision 1000 × 0.7 is 700; the product in double falls just short.
        {{7.0f, 7.0f, 7.0f, 1000}, 0.7f, {10.0f, 10.0f, 10.0f, 700}},
        {{20.0f, 20.0f, 20.0f, 8'388'610}, 2.0f, {10.0f, 10.0f, 10.0f, 16'777'215}},
        {{20.0f, 20.0f, 20.0f, 16'777'215},
         99999.0f,
         {20.0f / 99999.0f, 20.0f / 99999.0f, 20.0f / 99999.0f, 16'777'215}},
    };
    forEachCase(cases, [](const SplitCase& c) {
        store::DailyRecord got = splitRecord(c.before, c.factor);
        SCOPED_TRACE(::testing::Message()
                     << "factor " << c.factor << " volume " << c.before.volume);
        EXPECT_FLOAT_EQ(got.high, c.after.high);
        EXPECT_FLOAT_EQ(got.low, c.after.low);
        EXPECT_FLOAT_EQ(got.close, c.after.close);
        EXPECT_EQ(got.volume, c.after.volume);
    });
}

class StockSplitScreen : public testing::OperationTest {};

TEST_F(StockSplitScreen, ShowsWorkingAndTheDateBeingProcessedWhileItAdjusts) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    int handle = store::createPriceFile("", "SPLT", "SPLIT TEST", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    for (int day = 0; day < 10; ++day)
        store::writeDailyRecord(handle, first, static_cast<store::MarketDate>(first + day),
                                {12.0f, 10.0f, 11.0f, 100});
    store::closePriceFile(handle);
    // The header's last date is the first date: make room for an effective date after it.
    {
        store::PriceFileHeader header;
        handle = store::openPriceFile("", "SPLT", header);
        std::array<std::uint8_t, store::kBlockSize> block{};
        store::readBlock(handle, 1, block);
        store::writeSigned16(block, 49, static_cast<store::MarketDate>(first + 11));
        store::writeBlock(handle, 1, block);
        store::closePriceFile(handle);
    }

    start("SPLT<Enter>0108902<Enter>Y<Esc>");
    runStockSplit(d);

    // The editors poll too (their flush); the adjustment's first poll shows its first day.
    auto working = std::find_if(notes.polled.begin(), notes.polled.end(), [](const auto& row) {
        return row.find("Working...") != std::string::npos;
    });
    ASSERT_NE(working, notes.polled.end());
    EXPECT_EQ(working->substr(10, 24), "Working...      01/01/90");
    EXPECT_EQ(notes.readsPastEnd, 0);

    store::PriceFileHeader header;
    handle = store::openPriceFile("", "SPLT", header);
    store::PriceFileCaches caches;
    store::DailyRecord friday = store::readDailyRecord(caches, true, handle, first, first + 4);
    store::DailyRecord monday = store::readDailyRecord(caches, true, handle, first, first + 7);
    store::closePriceFile(handle);
    EXPECT_FLOAT_EQ(friday.close, 5.5f);
    EXPECT_EQ(friday.volume, 200);
    EXPECT_FLOAT_EQ(monday.close, 11.0f);  // the effective date itself stays
    EXPECT_EQ(monday.volume, 100);
}

}  // namespace
}  // namespace datamod
