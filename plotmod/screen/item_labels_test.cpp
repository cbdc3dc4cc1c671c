/*
 * Checks that the table of looks is in page and item order, and that labels and series follow the
 * constants and the parabolic side.
 */
#include "plotmod/screen/item_labels.h"

#include <gtest/gtest.h>

#include "analysis/plot_settings.h"

namespace plotmod {
namespace {

TEST(ItemLabels, LooksFollowTheCatalogueOrder) {
    for (int page = 1; page <= kMenuPages; ++page) {
        for (int item = 1; item <= kMenuItems; ++item) {
            // itemLook finds a row by position, so a row inserted or swapped in the table shows up
            // here as a wrong page or item number.
            EXPECT_EQ(itemLook(page, item).page, page);
            EXPECT_EQ(itemLook(page, item).item, item);
        }
    }
}

TEST(ItemLabels, DefaultConstantsGiveTheDefaultLabels) {
    const IndicatorConstants c = loadPlotSettings("");
    const ParabolicSettings p;
    EXPECT_EQ(itemLabel(1, 5, c, p), "21d VA%");
    EXPECT_EQ(itemLabel(1, 6, c, p), "21d OBV%");
    EXPECT_EQ(itemLabel(1, 8, c, p), "21d Stoc");
    EXPECT_EQ(itemLabel(2, 2, c, p), "10d Slope");
}

TEST(ItemLabels, ParabolicItemFollowsTheSideInForce) {
    // Default constants will do, as none of the labels below prints a number.
    const IndicatorConstants c;
    ParabolicSettings p;
    p.paraSide = 'S';
    EXPECT_EQ(itemLabel(2, 7, c, p), "Para Shrt");
    EXPECT_EQ(drawnSeries(2, 7, p)[0], SeriesId::kParaShort);
    p.paraSide = 'L';
    EXPECT_EQ(itemLabel(2, 7, c, p), "Para Long");
    EXPECT_EQ(drawnSeries(2, 7, p)[0], SeriesId::kParaLong);
    EXPECT_EQ(itemLabel(2, 1, c, p), "MACDI");
}

}  // namespace
}  // namespace plotmod
