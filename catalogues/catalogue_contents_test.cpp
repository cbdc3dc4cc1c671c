// The shipped catalogues: each source compiles, reads back through the programs' own reader
// exactly as written, holds every message the programs show, and keeps to the room that the
// pagers give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/tui/messages/catalogue_reader.h"
#include "tools/msgc/catalogue_image.h"
#include "tools/msgc/message_source.h"

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Shipped {
    msgc::CatalogueSource source;
    std::vector<std::uint8_t> image;
};

Shipped shipped(const std::string& stem) {
    Shipped s;
    msgc::ParsedSource parsed =
        msgc::parseMessageSource(readText(std::string(CATALOGUE_SOURCE_DIR) + "/" + stem));
    for (const msgc::SourceError& e : parsed.errors)
        ADD_FAILURE() << stem << ":" << e.line << ": " << e.text;
    s.source = parsed.catalogue;
    std::string error;
    EXPECT_TRUE(msgc::buildCatalogue(s.source, s.image, error)) << error;
    return s;
}

// A list of message numbers f, f + 1, …, f + count − 1.
void addRun(std::set<int>& numbers, int first, int count) {
    for (int n = first; n < first + count; ++n)
        numbers.insert(n);
}

std::set<int> numbersOf(const msgc::CatalogueSource& source) {
    std::set<int> out;
    for (const msgc::SourceMessage& m : source.messages)
        out.insert(m.number);
    return out;
}

void expectHolds(const std::string& name, const msgc::CatalogueSource& source,
                 const std::set<int>& wanted) {
    std::set<int> have = numbersOf(source);
    for (int n : wanted)
        EXPECT_TRUE(have.count(n)) << name << " lacks message " << n;
}

struct Catalogue {
    const char* stem;
    const char* file;
};
const Catalogue kCatalogues[] = {
    {"olmlib.messages", "OLMLIB.MSG"},
    {"datamod.messages", "DATAMOD.MSG"},
    {"plotmod.messages", "PLOTMOD.MSG"},
};

TEST(ShippedCatalogues, ReadBackAsWrittenAndMatchTheBuiltFiles) {
    for (const Catalogue& c : kCatalogues) {
        Shipped s = shipped(c.stem);
        std::filesystem::path built = std::filesystem::path(CATALOGUE_SHARE_DIR) / c.file;
        std::string file = readText(built);
        EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.end()), s.image)
            << built << " is not what its source builds";
        tui::CatalogueBlockReader read = tui::memoryBlockReader(s.image);
        for (const msgc::SourceMessage& m : s.source.messages) {
            tui::FoundMessage found = tui::findMessage(read, m.number);
            ASSERT_TRUE(found.found) << c.file << " " << m.number;
            EXPECT_TRUE(found.complete) << c.file << " " << m.number;
            ASSERT_EQ(found.lines.size(), m.lines.size() + 1) << c.file << " " << m.number;
            EXPECT_EQ(found.lines[0].text, m.headerLine);
            for (std::size_t i = 0; i < m.lines.size(); ++i)
                EXPECT_EQ(found.lines[i + 1].text, m.lines[i]) << c.file << " " << m.number;
            EXPECT_EQ(found.lines.back().mark, '>');
            EXPECT_EQ(found.entry.lineCount, m.lines.size());
            EXPECT_EQ(found.entry.top, m.window.top);
            EXPECT_EQ(found.entry.bottom, m.window.bottom);
            EXPECT_EQ(found.entry.left, m.window.left);
            EXPECT_EQ(found.entry.right, m.window.right);
            EXPECT_EQ(found.entry.style, m.window.style);
        }
    }
}

TEST(ShippedCatalogues, HoldEveryMessageTheProgramsShow) {
    expectHolds("OLMLIB.MSG", shipped("olmlib.messages").source, {1});  // the holiday reminder

    // The notices, and the help numbers of the maintenance program's field table.
    std::set<int> maintenance = {1, 2, 3};
    for (int help : {4, 5, 6, 6, 6, 7, 9, 10, 11, 21, 12, 13, 22, 23, 14, 15, 16, 24, 17, 18})
        maintenance.insert(help);
    expectHolds("DATAMOD.MSG", shipped("datamod.messages").source, maintenance);

    std::set<int> chart = {1};  // the ticker prompt
    // The help lists of the chart: the key functions, then menu 1 and menu 2 item by item.
    const int lists[][2] = {{145, 5}, {2, 4},  {48, 3}, {53, 3}, {58, 2}, {7, 5},  {60, 2},
                            {40, 3},  {89, 4}, {18, 6}, {24, 5}, {84, 4}, {34, 1}, {35, 5},
                            {51, 2},  {56, 2}, {66, 3}, {12, 3}, {63, 3}, {29, 5}, {71, 4},
                            {75, 3},  {78, 3}, {81, 3}, {69, 2}};
    for (const auto& list : lists)
        addRun(chart, list[0], list[1]);
    addRun(chart, 100, 25);  // the constants dialogs and the date entry, 100 to 124
    addRun(chart, 150, 38);  // no rule fired, and the rules 151 to 187
    chart.erase(185);        // no rule uses it
    msgc::CatalogueSource plot = shipped("plotmod.messages").source;
    expectHolds("PLOTMOD.MSG", plot, chart);
    EXPECT_FALSE(numbersOf(plot).count(185));
}

TEST(ShippedCatalogues, EveryMessageIsRealHelp) {
    const std::regex placeholder(R"((TODO|TBD|XXX|FIXME|^Help \d+$|^Message \d+$))",
                                 std::regex::icase);
    for (const Catalogue& c : kCatalogues) {
        for (const msgc::SourceMessage& m : shipped(c.stem).source.messages) {
            std::string title = m.headerLine.substr(std::min<std::size_t>(16, m.headerLine.size()));
            EXPECT_FALSE(title.empty()) << c.file << " " << m.number << " has no title";
            // At least two lines of text beyond a restated title.
            std::size_t words = 0;
            for (const std::string& line : m.lines) {
                EXPECT_FALSE(std::regex_search(line, placeholder)) << c.file << " " << m.number;
                EXPECT_NE(line, title) << c.file << " " << m.number;
                if (!line.empty()) ++words;
            }
            EXPECT_GE(words, 2u) << c.file << " " << m.number << " says too little";
        }
    }
}

TEST(ShippedCatalogues, KeepToTheRoomOfTheirPagers) {
    for (const Catalogue& c : kCatalogues) {
        for (const msgc::SourceMessage& m : shipped(c.stem).source.messages) {
            const msgc::Window& w = m.window;
            // On the 25 × 80 screen, with row 24 left to the pager's key hints.
            EXPECT_GE(w.top, 0);
            EXPECT_LE(w.bottom, 23) << c.file << " " << m.number;
            EXPECT_LE(w.right, 79) << c.file << " " << m.number;
            EXPECT_GE(w.bottom - w.top, 2);
            for (const std::string& line : m.lines)
                EXPECT_LE(line.size(), static_cast<std::size_t>(msgc::textWidthOf(w)))
                    << c.file << " " << m.number;
        }
    }
    // The chart prints the six lines after the header line from column 6 in its indicator
    // pane: 54 characters end at the pane's right edge, short of the labels beside it.
    for (const msgc::SourceMessage& m : shipped("plotmod.messages").source.messages) {
        EXPECT_LE(m.lines.size(), 6u) << m.number;
        EXPECT_LE(m.headerLine.size(), 54u) << m.number;
        for (const std::string& line : m.lines)
            EXPECT_LE(line.size(), 54u) << m.number;
    }
}

}  // namespace
