// The include checker on made-up files against the suite's table, and the table's own shape.
#include "tests/layout/include_edges.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(QuotedIncludes, TakesTheQuotedLinesWithTheirNumbers) {
    const std::vector<IncludeLine> found = quotedIncludes(
        "// A header.\n"
        "#pragma once\n"
        "#include <vector>\n"
        "#include \"analysis/series_window.h\"\n"
        "  #  include \"cells.h\"   // beside the file\n"
        "// #include \"plotmod/screen/chart_screen.h\"\n"
        "#include \"unclosed.h\n"
        "#define X \"not/an/include.h\"\n"
        "#include \"common/store/market_date.h\"");
    // ASSERT rather than EXPECT, since the lines below index found.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].path, "analysis/series_window.h");
    EXPECT_EQ(found[1].line, 5);
    EXPECT_EQ(found[1].path, "cells.h");
    EXPECT_EQ(found[2].line, 9);
    EXPECT_EQ(found[2].path, "common/store/market_date.h");
}

// The first path counts by its file name, the next two by a testing folder at different depths,
// and the two under tests by their first folder, whatever the file is called.
TEST(IsTestCode, TestFilesTestingFoldersAndTheTestsTree) {
    const struct {
        const char* path;
        bool test;
    } cases[] = {
        {"analysis/series_loader_test.cpp", true},
        {"analysis/testing/indicator_test_windows.h", true},
        {"common/store/testing/keyed_file_fixture.h", true},
        {"tests/e2e/snapshot_compare.h", true},
        {"tests/e2e/field_show/field_show.cpp", true},
        {"analysis/series_loader.cpp", false},
        {"analysis/indicators/indicator_arith.h", false},
        {"plotmod/chart/command_keys.h", false},
        {"plotmod/screen/testing_grid.h", false},  // a file named so, not a testing/ folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTestCode(c.path), c.test) << c.path;
}

// Each problem becomes a failure of its own, so one run lists them all; an empty result passes.
TEST(SuiteTable, IsALayeringWithoutTestCodeBelowProduction) {
    for (const std::string& problem : tableProblems(includeTable()))
        ADD_FAILURE() << problem;
}

// analysis/indicators has no row, so its file falls to analysis, while plotmod/screen has one and
// takes its file from plotmod. plotmodx only shares its first letters with plotmod and must find
// no row.
TEST(SuiteTable, EachFileBelongsToTheLongestFolderThatHoldsIt) {
    const IncludeTable& t = includeTable();
    const struct {
        const char* path;
        const char* folder;  // nullptr: in no folder of the table
    } cases[] = {
        {"analysis/indicators/parabolic_zigzag.cpp", "analysis"},
        {"analysis/testing/indicator_test_windows.h", "analysis/testing"},
        {"plotmod/main.cpp", "plotmod"},
        {"plotmod/screen/zoom_view.cpp", "plotmod/screen"},
        {"tests/e2e/field_show/field_show.cpp", "tests/e2e"},
        {"plotmodx/main.cpp", nullptr},
        {"bench/chart_passes_bench.cpp", "bench"},
    };
    for (const auto& c : cases) {
        const FolderRule* rule = ruleFor(t, c.path);
        if (c.folder == nullptr) {
            EXPECT_EQ(rule, nullptr) << c.path;
        } else {
            // Ends the test before a null rule is read on the next line.
            ASSERT_NE(rule, nullptr) << c.path;
            EXPECT_EQ(rule->folder, c.folder) << c.path;
        }
    }
}

TEST(TableProblems, FindsLoopsTestCodeUnderProductionAndUnknownNames) {
    // low is done at once. Then middle leads to high, and high back to middle, which is still
    // being followed. By the time the table reaches high it is done, so the loop comes out once.
    const IncludeTable loop{
        {"low", {}, {}},
        {"middle", {"low", "high"}, {}},
        {"high", {"middle"}, {}},
    };
    const std::vector<std::string> loopProblems = tableProblems(loop);
    ASSERT_EQ(loopProblems.size(), 1u);
    EXPECT_NE(loopProblems[0].find("middle -> high -> middle"), std::string::npos)
        << loopProblems[0];

    const IncludeTable mixed{
        {"low", {}, {"low/testing"}},  // a test's own helpers: fine
        {"low/testing", {"low"}, {}},
        {"high", {"low", "low/testing"}, {}},
        {"other", {"nowhere", "low/missing.h"}, {}},  // a header under low: fine
        {"low", {}, {}},
    };
    const std::vector<std::string> found = tableProblems(mixed);
    // The order is part of the check: doubled rows are found in a first pass, so the last row's
    // problem leads, and the entries follow in table order.
    const std::vector<std::string> expected{
        "low has two rows",
        "high is production code but uses low/testing",
        "other names nowhere, which is in no folder",
    };
    EXPECT_EQ(found, expected);
}

// The refusal is compared with the violation's whole reason, so a change of wording in the checker
// has to be made here too.
struct EdgeCase {
    const char* file;
    const char* include;
    const char* refusal;  // nullptr: allowed
};

// GoogleTest finds this through the namespace of EdgeCase, so it must stay beside it; without it a
// failing case would print as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.file << " including " << c.include;
}

class SuiteEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SuiteEdges, AllowedOrRefusedWithTheReason) {
    const EdgeCase& c = GetParam();
    const std::vector<Violation> found =
        checkIncludes({{c.file, {{7, c.include}}}}, includeTable());
    if (c.refusal == nullptr) {
        for (const Violation& v : found)
            ADD_FAILURE() << describe(v);
        return;
    }
    ASSERT_EQ(found.size(), 1u) << c.file << " including " << c.include << " was let through";
    EXPECT_EQ(found[0].reason, c.refusal);
    EXPECT_EQ(found[0].line, 7);
}

constexpr const char* kProductionTakesTests = "production code may not include test code";
// The headers stand in the order of analysis's uses entries, so reordering that row changes this
// text.
constexpr const char* kAnalysisPlatform =
    "analysis may include only platform/dos_path.h, platform/file_services.h of platform";

// platform/console.h is refused with a list because analysis names two headers of platform.
// platform/window/speaker.h falls to the platform/window row, of which analysis names nothing, so
// its refusal is plain. Of the allowed ones, dos_path.h passes by its exact path, block_io.h by
// its folder, and the indicators header because its row is the file's own.
INSTANTIATE_TEST_SUITE_P(
    Analysis, SuiteEdges,
    ::testing::Values(
        EdgeCase{"analysis/series_loader.cpp", "plotmod/screen/chart_screen.h",
                 "analysis may not include plotmod/screen"},
        EdgeCase{"analysis/indicators/volume_indicators.cpp", "graphics/drawing.h",
                 "analysis may not include graphics"},
        EdgeCase{"analysis/expert/rule_groups.cpp", "common/tui/screen.h",
                 "analysis may not include common/tui"},
        EdgeCase{"analysis/value_panel.cpp", "plotmod/main.h", "analysis may not include plotmod"},
        EdgeCase{"analysis/series_loader.cpp", "platform/console.h", kAnalysisPlatform},
        EdgeCase{"analysis/series_loader.cpp", "platform/window/speaker.h",
                 "analysis may not include platform/window"},
        EdgeCase{"analysis/series_loader.cpp", "platform/dos_path.h", nullptr},
        EdgeCase{"analysis/plot_settings.cpp", "common/store/block_io.h", nullptr},
        EdgeCase{"analysis/expert/band_pass.cpp", "analysis/indicators/indicators.h", nullptr},
        EdgeCase{"analysis/testing/indicator_test_windows.h", "analysis/series_window.h", nullptr},
        EdgeCase{"analysis/testing/indicator_test_windows.h", "graphics/drawing.h",
                 "analysis/testing may not include graphics"}));

// testing/fake_console.h has a folder in it, so it is read from the root, where no row holds it;
// the test code check comes before the lookup and gives the reason. The two _test.cpp files that
// pass do so by their rows' testUses. The last file is test code but no _test.cpp, so only its
// row's uses count.
INSTANTIATE_TEST_SUITE_P(
    TestCode, SuiteEdges,
    ::testing::Values(
        EdgeCase{"analysis/series_loader.cpp", "platform/testing/scratch_dir.h",
                 kProductionTakesTests},
        EdgeCase{"plotmod/session/menus.cpp", "plotmod/testing/chart_fixture.h",
                 kProductionTakesTests},
        EdgeCase{"tools/ctrv/values_command.cpp", "tests/e2e/snapshot_compare.h",
                 kProductionTakesTests},
        EdgeCase{"common/tui/screen.cpp", "testing/fake_console.h", kProductionTakesTests},
        EdgeCase{"analysis/series_loader_test.cpp", "platform/testing/scratch_dir.h", nullptr},
        EdgeCase{"plotmod/screen/chart_pictures_test.cpp", "tests/e2e/snapshot_compare.h", nullptr},
        // A test may take what its folder's tests may, not what another folder's tests may.
        EdgeCase{"analysis/series_loader_test.cpp", "plotmod/testing/chart_fixture.h",
                 "analysis may not include plotmod/testing"},
        EdgeCase{"common/tui/testing/fake_console.h", "datamod/datamod.h",
                 "common/tui/testing may not include datamod"}));

// The refusal for tools/msgc lists its two header entries under common/tui but not platform, which
// is a folder entry. Those headers lie in common/tui/messages, yet belong to common/tui because no
// longer row holds them. values_table.cpp passes by its row's analysis entry, which covers the
// expert folder too.
INSTANTIATE_TEST_SUITE_P(
    Layers, SuiteEdges,
    ::testing::Values(
        EdgeCase{"plotmod/screen/price_pane.cpp", "plotmod/session/chart_state.h",
                 "plotmod/screen may not include plotmod/session"},
        // The screen is judged by its own row, not by that of plotmod's main above it.
        EdgeCase{"plotmod/screen/zoom_view.cpp", "plotmod/chart/chart_loop.h",
                 "plotmod/screen may not include plotmod/chart"},
        EdgeCase{"plotmod/main.cpp", "plotmod/chart/chart_loop.h", nullptr},
        EdgeCase{"plotmod/screen/chart_text.cpp", "platform/terminal/terminal_keys.h",
                 "plotmod/screen may not include platform/terminal"},
        EdgeCase{"platform/video.cpp", "common/store/market_date.h",
                 "platform may not include common/store"},
        EdgeCase{"graphics/drawing.cpp", "common/tui/screen.h",
                 "graphics may not include common/tui"},
        EdgeCase{"datamod/operations/stock_split.cpp", "plotmod/screen/chart_screen.h",
                 "datamod may not include plotmod/screen"},
        EdgeCase{"tools/msgc/main.cpp", "common/tui/screen.h",
                 "tools/msgc may include only common/tui/messages/message_format.h, "
                 "common/tui/messages/catalogue_reader.h of common/tui"},
        EdgeCase{"tools/msgc/main.cpp", "common/tui/messages/message_format.h", nullptr},
        EdgeCase{"tools/ctrv/values/values_table.cpp", "analysis/expert/rule_engine.h", nullptr}));

// keyed_node.h becomes common/store/keyed_node.h and so stays in its file's own row. The climbing
// path would find no row either, so its reason also shows that the climb is tested before the
// lookup.
INSTANTIATE_TEST_SUITE_P(Paths, SuiteEdges,
                         ::testing::Values(
                             // A bare name is the header beside the file.
                             EdgeCase{"common/store/keyed_file.cpp", "keyed_node.h", nullptr},
                             EdgeCase{
                                 "analysis/series_loader.cpp", "../plotmod/screen/chart_screen.h",
                                 "a path that climbs; the suite includes from the source root"},
                             EdgeCase{"analysis/series_loader.cpp", "vendor/library.h",
                                      "the header lies in no folder of the include table"}));

TEST(CheckIncludes, AFileOutsideTheTableIsReportedOnceAndNotItsIncludes) {
    const std::vector<Violation> found = checkIncludes(
        {{"vendor/chart_wrapper.cpp", {{1, "analysis/series_window.h"}, {2, "vendor/library.h"}}}},
        includeTable());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(describe(found[0]),
              "vendor/chart_wrapper.cpp: the file lies in no folder of the include table");
}

TEST(CheckIncludes, FromSourceTextToTheReport) {
    const std::vector<SourceFile> files{
        {"analysis/value_panel.cpp", quotedIncludes("#include \"analysis/value_panel.h\"\n"
                                                    "\n"
                                                    "#include \"plotmod/screen/item_labels.h\"\n"
                                                    "#include \"common/tui/colour.h\"\n")},
        {"plotmod/screen/item_labels.cpp", quotedIncludes("#include \"analysis/value_panel.h\"")},
    };
    std::vector<std::string> report;
    for (const Violation& v : checkIncludes(files, includeTable()))
        report.push_back(describe(v));
    const std::vector<std::string> expected{
        "analysis/value_panel.cpp:3: includes plotmod/screen/item_labels.h: analysis may not "
        "include plotmod/screen",
        "analysis/value_panel.cpp:4: includes common/tui/colour.h: analysis may not include "
        "common/tui",
    };
    EXPECT_EQ(report, expected);
}

}  // namespace
}  // namespace layout
