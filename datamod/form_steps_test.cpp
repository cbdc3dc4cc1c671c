/*
 * Checks that a read-only data folder stops the operations on the security list with one notice
 * and no change to the files. Each case records the list and a price file, runs the operation in a
 * child process while the folder is locked, then compares the files in the parent.
 */
#include "datamod/form_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "datamod/operations/file_reduction.h"
#include "datamod/operations/ticker_change.h"
#include "datamod/testing/operation_fixture.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using testing::day;

// A data folder that takes no change refuses every operation on the list before its first
// field, with a notice that says why; nothing is written.
TEST(FormSteps, AReadOnlyFolderRefusesTheOperationsOnTheList) {
    struct Case {
        const char* what;
        void (*run)(Datamod&);
    };
    const Case cases[] = {{"file reduction", runFileReduction},
                          {"ticker change", runTickerChange},
                          {"status change", runStatusChange}};
    platform::testing::forEachCase(cases, &Case::what, [](const Case& c) {
        testing::OperationFixture f;
        // The files must be written and recorded before the folder is locked.
        f.writeSecurities({{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 1, 31)}});
        const auto entries = f.listEntries();
        const auto acme = testing::readBytes(testing::hostFile("ACME.DAT"));
        platform::testing::ReadOnlyFolder readOnly("DATA");
        // A privileged user could write despite the folder's permissions, so the operation runs
        // without privilege. The screen is checked inside the child, because only a status comes
        // back to the parent.
        const int status = platform::testing::inChildWithoutPrivilege([&] {
            // A single key is queued, so an operation that went on to ask for field input would
            // read past the end and fail the next check.
            f.keys("<Enter>");
            c.run(*f.d);
            EXPECT_EQ(f.readsPastEnd(), 0);
            const auto notices = f.notices();
            EXPECT_EQ(notices.size(), 1u);
            EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const std::string& row) {
                return row.find("DATA\\ is read-only: nothing can be changed.") !=
                       std::string::npos;
            }));
            return 0;
        });
        // Skipping returns from this lambda, so the comparisons below are not reached for a case
        // that could not run.
        if (status == platform::testing::kNoUnprivilegedUser) GTEST_SKIP() << "no such user";
        EXPECT_EQ(status, 0);
        // Compared with the recorded contents, so even a partial write would show.
        EXPECT_EQ(f.listEntries(), entries);
        EXPECT_EQ(testing::readBytes(testing::hostFile("ACME.DAT")), acme);
    });
}

}  // namespace
}  // namespace datamod
