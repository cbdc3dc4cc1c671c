/*
 * Checks sorting, selection and scrolling of a ScanList on five lines, four rated rows and one
 * failure. Each test makes its calls in sequence on one list, so the expected lines depend on the
 * calls before them.
 */
#include "tools/ctrv/launcher/scan_list.h"

#include <gtest/gtest.h>

namespace ctrv {
namespace {

ScanRow row(std::size_t order, const char* ticker, int up, int down) {
    ScanRow r;
    r.order = order;
    r.ticker = ticker;
    r.up = up;
    r.down = down;
    return r;
}

// Four rated securities and one not rated after them.
ScanList fourAndOne() {
    ScanList list;
    list.rows = {row(0, "AAA", 10, 80), row(1, "BBB", 90, 5), row(3, "DDD", 50, 50),
                 row(4, "EEE", 90, 1)};
    // Order 2 fills the gap between BBB and DDD, so no row shares the number by which the
    // failure's selection is found again.
    list.failures = {{2, "CCC", "", "no days"}};
    arrangeList(list);
    return list;
}

std::vector<std::string> shownTickers(const ScanList& list) {
    std::vector<std::string> out;
    for (const ScanRow& r : list.shown)
        out.push_back(r.ticker);
    return out;
}

TEST(ScanList, ASortKeyGoesItsFirstWayAndTheSameKeyAgainTheOther) {
    ScanList list = fourAndOne();
    using T = std::vector<std::string>;
    EXPECT_EQ(shownTickers(list), (T{"AAA", "BBB", "DDD", "EEE"}));
    sortListBy(list, ScanOrder::kUp);  // highest first, ties in the list's order
    EXPECT_EQ(shownTickers(list), (T{"BBB", "EEE", "DDD", "AAA"}));
    sortListBy(list, ScanOrder::kUp);
    // BBB and EEE tie at 90 and keep their list order this way round too.
    EXPECT_EQ(shownTickers(list), (T{"AAA", "DDD", "BBB", "EEE"}));
    sortListBy(list, ScanOrder::kTicker);  // ascending first
    EXPECT_EQ(shownTickers(list), (T{"AAA", "BBB", "DDD", "EEE"}));
    sortListBy(list, ScanOrder::kTicker);
    EXPECT_EQ(shownTickers(list), (T{"EEE", "DDD", "BBB", "AAA"}));
}

TEST(ScanList, TheSelectionFollowsItsSecurityWhileItIsShown) {
    ScanList list = fourAndOne();
    moveSelection(list, 2, 3);  // DDD
    sortListBy(list, ScanOrder::kDown);
    ASSERT_NE(selectedRow(list), nullptr);
    EXPECT_EQ(selectedRow(list)->ticker, "DDD");
    // From the highest, the down ratings run 80, 50, 5, 1, which puts DDD second.
    EXPECT_EQ(list.selected, 1);
    list.minimum = 85;  // DDD is no longer shown
    arrangeList(list);
    // BBB and EEE reach 85 with 90 up; AAA's best is 80.
    EXPECT_EQ(list.selected, 0);
    // The failure stays after the rows and keeps the selection too.
    moveSelection(list, 99, 3);
    ASSERT_NE(selectedFailure(list), nullptr);
    EXPECT_EQ(selectedRow(list), nullptr);
    list.minimum = 0;
    arrangeList(list);
    ASSERT_NE(selectedFailure(list), nullptr);
    EXPECT_EQ(list.selected, 4);
}

TEST(ScanList, MovesStayInTheListAndOnTheScreen) {
    ScanList list = fourAndOne();
    moveSelection(list, -5, 3);
    EXPECT_EQ(list.selected, 0);
    moveSelection(list, 4, 3);  // the failure, last of five lines
    EXPECT_EQ(list.selected, 4);
    // 4 - 3 + 1 = 2: the selected line is the lowest of the three on the screen.
    EXPECT_EQ(list.top, 2);
    moveSelection(list, -1, 3);
    EXPECT_EQ(list.top, 2);
    moveSelection(list, -3, 3);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.top, 0);
    ScanList empty;
    moveSelection(empty, 1, 3);
    EXPECT_EQ(empty.selected, 0);
    EXPECT_EQ(selectedRow(empty), nullptr);
    EXPECT_EQ(selectedFailure(empty), nullptr);
}

}  // namespace
}  // namespace ctrv
