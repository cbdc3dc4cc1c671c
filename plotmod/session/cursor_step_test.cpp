/*
 * Checks the cursor's moves on hand-made windows in which only the closes matter. windowWithData
 * fills the visible days from a chosen index on, and a test may then blank single days. The search
 * tests pass a lambda in place of the rating and use it to record which days were asked about.
 */
#include "plotmod/session/cursor_step.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

// Days before the given index keep their default close and count as empty, like a short price
// history.
SeriesWindow windowWithData(int firstDisplayIndexWithData = kFirstVisible) {
    SeriesWindow w;
    for (int i = firstDisplayIndexWithData; i <= kLastVisible; ++i)
        w.close[static_cast<std::size_t>(slotOf(i))] = 10;
    return w;
}

TEST(StepCursor, MovesAndWrapsRoundTheVisibleDays) {
    const SeriesWindow w = windowWithData();
    struct Row {
        int cursor, n;
        CursorDirection direction;
        int expected;
    };
    // The last two rows wrap in the middle of a step: 160 + 9 = 169, less 146 is 23, and 22 − 9 =
    // 13, plus 146 is 159.
    const Row rows[] = {
        {100, 1, CursorDirection::kLeft, 99},  {100, 9, CursorDirection::kRight, 109},
        {165, 1, CursorDirection::kRight, 20}, {20, 1, CursorDirection::kLeft, 165},
        {160, 9, CursorDirection::kRight, 23}, {22, 9, CursorDirection::kLeft, 159},
    };
    forEachCase(rows, [&](const Row& r) {
        EXPECT_EQ(stepCursor(w, r.cursor, r.n, r.direction), r.expected)
            << "from " << r.cursor << " by " << r.n;
    });
}

TEST(StepCursor, SkipsDaysWithoutAClose) {
    // A short history: display indexes 20..99 are empty.
    const SeriesWindow w = windowWithData(100);
    EXPECT_EQ(stepCursor(w, 165, 1, CursorDirection::kRight), 100);
    EXPECT_EQ(stepCursor(w, 100, 1, CursorDirection::kLeft), 165);
    // 103 − 9 = 94 is empty, so the cursor goes on left to 20 and wraps to 165.
    EXPECT_EQ(stepCursor(w, 103, 9, CursorDirection::kLeft), 165);

    SeriesWindow gap = windowWithData();
    gap.close[static_cast<std::size_t>(slotOf(50))] = 0;
    // A negative close counts as missing, just like 0.
    gap.close[static_cast<std::size_t>(slotOf(51))] = -1;
    EXPECT_EQ(stepCursor(gap, 49, 1, CursorDirection::kRight), 52);
    EXPECT_EQ(stepCursor(gap, 52, 1, CursorDirection::kLeft), 49);
}

TEST(StepCursor, StaysPutWhenNoVisibleDayHasData) {
    const SeriesWindow empty;
    EXPECT_EQ(stepCursor(empty, 165, 1, CursorDirection::kRight), 165);
    EXPECT_EQ(stepCursor(empty, 40, 9, CursorDirection::kLeft), 40);
}

TEST(SearchRating, StopsAtTheFirstDayInWrapAroundOrder) {
    const SeriesWindow w = windowWithData();
    std::vector<int> rated;
    auto at30or150 = [&rated](int i) {
        rated.push_back(i);
        return i == 30 || i == 150;
    };
    // Goes 161 to 165, then 20 to 30.
    EXPECT_EQ(searchRating(w, 160, CursorDirection::kRight, at30or150), 30);
    EXPECT_EQ(rated.front(), 161);  // the start day itself is not rated
    EXPECT_EQ(searchRating(w, 160, CursorDirection::kLeft, at30or150), 150);
}

TEST(SearchRating, EndsAfterOneFullTurnWithTheCursorUnchanged) {
    const SeriesWindow w = windowWithData();
    int calls = 0;
    auto never = [&calls](int) {
        ++calls;
        return false;
    };
    EXPECT_EQ(searchRating(w, 77, CursorDirection::kRight, never), 77);
    // One call for each visible day, the last for day 77 itself.
    EXPECT_EQ(calls, 146);
    EXPECT_EQ(searchRating(SeriesWindow{}, 77, CursorDirection::kLeft, never), 77);
    EXPECT_EQ(calls, 146);  // an empty window rates nothing
}

}  // namespace
}  // namespace plotmod
