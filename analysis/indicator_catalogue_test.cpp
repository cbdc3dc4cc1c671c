/*
 * Holds together listings that must stay in step: the constants table against the word numbers and
 * the default member values, and the menu catalogue against its page and item order. The constant
 * lookups index the table by word, so a row out of place would quietly serve another constant. The
 * other tests cover the range and partner rules and the mapping from series ids to names and
 * storage. No indicator is computed; the sets only supply the addresses of their series.
 */
#include "analysis/indicator_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/indicator_constants.h"

namespace plotmod {
namespace {

TEST(IndicatorConstants, TableFollowsTheWordOrderAndTheDefaults) {
    const IndicatorConstants defaults;
    for (std::size_t w = 0; w < kConstantRanges.size(); ++w) {
        const ConstantRange& range = kConstantRanges[w];
        EXPECT_EQ(range.word, static_cast<int>(w));
        EXPECT_EQ(defaults.*range.member, range.defaultValue) << range.name;
        EXPECT_TRUE(constantInRange(range.word, range.defaultValue)) << range.name;
        // Two rows with one member would make two words read and write the same constant, so each
        // row is compared with those before it.
        for (std::size_t other = 0; other < w; ++other) {
            EXPECT_NE(kConstantRanges[other].member, range.member) << range.name;
        }
    }
    EXPECT_TRUE(partnersHold(defaults));
}

TEST(IndicatorConstants, RangesAndPartners) {
    EXPECT_FALSE(constantInRange(14, 60));  // short-term phase days: 1 to 59
    EXPECT_TRUE(constantInRange(14, 59));
    EXPECT_FALSE(constantInRange(12, 9));  // equal volume: 10 to 99
    EXPECT_TRUE(constantInRange(8, 200));
    // Words end at 21, so 22 has no row and is refused whatever the value.
    EXPECT_FALSE(constantInRange(22, 1));

    IndicatorConstants c;
    c.phaseShortDays = 49;  // the field alone accepts it …
    EXPECT_TRUE(constantInRange(14, c.phaseShortDays));
    EXPECT_FALSE(partnersHold(c));  // … but the pair does not hold
    c = IndicatorConstants{};
    c.volOscPct2 = 25;
    EXPECT_FALSE(partnersHold(c));
    c = IndicatorConstants{};
    // Here the partner is lowered instead: macdShortDays keeps its default 12, and 12 < 12 fails.
    c.macdLongDays = 12;
    EXPECT_FALSE(partnersHold(c));
}

TEST(IndicatorCatalogue, PagesHoldTwelveItemsInRowOrder) {
    for (int page = 1; page <= kMenuPages; ++page) {
        for (int item = 1; item <= kMenuItems; ++item) {
            const CatalogueItem& entry = catalogueItem(page, item);
            EXPECT_EQ(entry.page, page);
            EXPECT_EQ(entry.item, item);
            for (int word : entry.constants) {
                EXPECT_TRUE(word == kNoConstant || (word >= 0 && word < kConstantCount));
            }
            if (entry.panel == PanelValue::kSeries) {
                EXPECT_NE(entry.panelSeries, SeriesId::kNone) << page << " " << item;
            }
        }
    }
}

TEST(IndicatorCatalogue, SeriesNamesAndStorage) {
    IndicatorSet set;
    RatingSeries rating;
    EXPECT_STREQ(seriesName(SeriesId::kNone), "");
    EXPECT_EQ(seriesOf(SeriesId::kNone, set, rating), nullptr);
    EXPECT_STREQ(seriesName(SeriesId::kPhaseOscillator), "phaseOscillator");
    EXPECT_EQ(seriesOf(SeriesId::kPhaseOscillator, set, rating), &set.phaseOscillator);
    EXPECT_STREQ(seriesName(SeriesId::kStochKD), "stochKD");
    EXPECT_EQ(seriesOf(SeriesId::kStochKD, set, rating), &set.stochKD);
    EXPECT_STREQ(seriesName(SeriesId::kZigzag), "zigzag");
    EXPECT_EQ(seriesOf(SeriesId::kZigzag, set, rating), &set.zigzag);
    EXPECT_EQ(seriesOf(SeriesId::kAccumDist, set, rating), &rating.accumDist);
    EXPECT_STREQ(seriesName(SeriesId::kObv), "obv");
    EXPECT_EQ(seriesOf(SeriesId::kObv, set, rating), &rating.obv);

    // Every menu series has its own name and storage.
    std::set<std::string> names;
    std::set<const IndicatorSeries*> storage;
    // Walking the enumerators by number relies on kNone being 0 and kObv being last. The sets drop
    // duplicates, so a size of 30 means no two ids share a name or a series.
    for (int id = 1; id <= static_cast<int>(SeriesId::kObv); ++id) {
        names.insert(seriesName(static_cast<SeriesId>(id)));
        storage.insert(seriesOf(static_cast<SeriesId>(id), set, rating));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SeriesId::kObv));
    EXPECT_EQ(storage.size(), static_cast<std::size_t>(SeriesId::kObv));
}

}  // namespace
}  // namespace plotmod
