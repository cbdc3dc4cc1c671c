/*
 * Runs small tables through forEachCase and checks both the row named in a failure and the order
 * of the visits. The checks meant to fail sit in functions of their own, which the gtest-spi
 * macros run while catching what they report. The tests themselves therefore pass.
 */
#include "platform/testing/table_cases.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {
namespace {

struct Row {
    const char* name;
    bool good;
};
// Just one row is bad, since EXPECT_NONFATAL_FAILURE demands exactly one failure.
const Row kRows[] = {{"first", true}, {"second", false}, {"third", true}};

void checkNamedRows() {
    forEachCase(kRows, &Row::name, [](const Row& r) { EXPECT_TRUE(r.good); });
}
void checkNumberedRows() {
    forEachCase(kRows, [](const Row& r) { EXPECT_TRUE(r.good); });
}

// The row a reader finds as the second of the table is called row 2, not row 1.
TEST(TableCases, FailureNamesTheRowByItsNumberInTheTable) {
    EXPECT_NONFATAL_FAILURE(checkNamedRows(), "row 2: second");
    EXPECT_NONFATAL_FAILURE(checkNumberedRows(), "row 2");
}

TEST(TableCases, EveryRowOfAnyTableIsCheckedOnceInOrder) {
    std::vector<std::string> seen;
    forEachCase(kRows, [&](const Row& r) { seen.push_back(r.name); });
    forEachCase(std::vector<int>{4, 5}, [&](int n) { seen.push_back(std::to_string(n)); });
    // A braced list has no type to deduce as a range, so this call needs the initializer_list
    // overload.
    forEachCase({"x", "y"}, [&](const char* text) { seen.push_back(text); });
    forEachCase(
        {6}, [](int n) { return n; }, [&](int n) { seen.push_back(std::to_string(n)); });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"first", "second", "third", "4", "5", "x", "y", "6"}));
}

}  // namespace
}  // namespace platform::testing
