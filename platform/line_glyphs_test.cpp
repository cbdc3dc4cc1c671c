#include "platform/line_glyphs.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

using platform::testing::forEachCase;
using Glyph = std::vector<std::uint32_t>;

struct Size {
    int width, height;
};
// The window's cells, the PC's three font heights, and larger cells.
const Size kSizes[] = {{8, 16}, {8, 8}, {8, 14}, {12, 24}, {16, 32}};

bool on(const Glyph& g, int width, int x, int y) {
    return (g[static_cast<std::size_t>(y)] >> (width - 1 - x)) & 1u;
}

// The runs of set pixels along one edge of the cell: how many lines leave it there.
int runsAlong(const Glyph& g, const Size& s, bool horizontalEdge, int at) {
    int runs = 0;
    bool inRun = false;
    const int length = horizontalEdge ? s.width : s.height;
    for (int i = 0; i < length; ++i) {
        const bool set = horizontalEdge ? on(g, s.width, i, at) : on(g, s.width, at, i);
        if (set && !inRun) ++runs;
        inRun = set;
    }
    return runs;
}

// The pieces of the glyph, pixels joined by their sides.
int pieces(const Glyph& g, const Size& s) {
    std::set<std::pair<int, int>> seen;
    int count = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (!on(g, s.width, x, y) || seen.count({x, y})) continue;
            ++count;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen.insert({x, y});
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                const std::pair<int, int> next[] = {
                    {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (auto [nx, ny] : next)
                    if (nx >= 0 && nx < s.width && ny >= 0 && ny < s.height &&
                        on(g, s.width, nx, ny) && seen.insert({nx, ny}).second)
                        todo.push_back({nx, ny});
            }
        }
    return count;
}

int pixelsOn(const Glyph& g) {
    int n = 0;
    for (std::uint32_t row : g)
        n += std::popcount(row);
    return n;
}

// Each box character leaves its cell by none, one or two lines at each edge: up, down, left,
// right, as code page 437 draws it.
struct Box {
    int ch;
    const char* arms;  // up down left right
};
const Box kBoxes[] = {
    {179, "1100"}, {180, "1110"}, {181, "1120"}, {182, "2210"}, {183, "0210"}, {184, "0120"},
    {185, "2220"}, {186, "2200"}, {187, "0220"}, {188, "2020"}, {189, "2010"}, {190, "1020"},
    {191, "0110"}, {192, "1001"}, {193, "1011"}, {194, "0111"}, {195, "1101"}, {196, "0011"},
    {197, "1111"}, {198, "1102"}, {199, "2201"}, {200, "2002"}, {201, "0202"}, {202, "2022"},
    {203, "0222"}, {204, "2202"}, {205, "0022"}, {206, "2222"}, {207, "1022"}, {208, "2011"},
    {209, "0122"}, {210, "0211"}, {211, "2001"}, {212, "1002"}, {213, "0102"}, {214, "0201"},
    {215, "2211"}, {216, "1122"}, {217, "1010"}, {218, "0101"},
};

TEST(LineGlyphs, EveryBoxCharacterLeavesItsCellByItsOwnLines) {
    for (const Size& s : kSizes)
        forEachCase(kBoxes, &Box::ch, [&s](const Box& b) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            const Glyph g = lineGlyph(b.ch, s.width, s.height);
            ASSERT_EQ(g.size(), static_cast<std::size_t>(s.height));
            EXPECT_EQ(runsAlong(g, s, true, 0), b.arms[0] - '0') << "top edge";
            EXPECT_EQ(runsAlong(g, s, true, s.height - 1), b.arms[1] - '0') << "bottom edge";
            EXPECT_EQ(runsAlong(g, s, false, 0), b.arms[2] - '0') << "left edge";
            EXPECT_EQ(runsAlong(g, s, false, s.width - 1), b.arms[3] - '0') << "right edge";
        });
}

TEST(LineGlyphs, DoubleLinesAreNotTheSingleOnes) {
    const std::pair<int, int> pairs[] = {{205, 196}, {186, 179}, {201, 218},
                                         {187, 191}, {200, 192}, {188, 217}};
    for (const Size& s : kSizes)
        forEachCase(pairs, [&s](const std::pair<int, int>& p) {
            EXPECT_NE(lineGlyph(p.first, s.width, s.height), lineGlyph(p.second, s.width, s.height))
                << p.first << " and " << p.second << " at " << s.width << "x" << s.height;
        });
}

// Where lines meet they join as on the PC: the outer and inner lines of a double corner apart,
// a single line meeting a double one joined to it.
TEST(LineGlyphs, LinesJoinWhereTheyMeet) {
    struct Join {
        int ch, pieces;
    };
    const Join joins[] = {
        {201, 2},  // ╔ its outer and inner corner
        {206, 4},  // ╬ four corners
        {203, 3},  // ╦ the top line and two inner corners
        {209, 2},  // ╤ the stem stands on the lower line
        {213, 1},  // ╒ the stem joins both lines
        {210, 1},  // ╥ both lines hang from the single one
        {182, 2},  // ╢ the single line ends at the near line
        {215, 1},  // ╫ the single line crosses both
        {197, 1},  // ┼
    };
    for (const Size& s : kSizes)
        forEachCase(joins, &Join::ch, [&s](const Join& j) {
            EXPECT_EQ(pieces(lineGlyph(j.ch, s.width, s.height), s), j.pieces)
                << s.width << "x" << s.height;
        });
}

TEST(LineGlyphs, ShadesAndBlocks) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const int all = s.width * s.height;
        EXPECT_EQ(pixelsOn(lineGlyph(176, s.width, s.height)) * 4, all);      // ░
        EXPECT_EQ(pixelsOn(lineGlyph(177, s.width, s.height)) * 2, all);      // ▒
        EXPECT_EQ(pixelsOn(lineGlyph(178, s.width, s.height)) * 4, all * 3);  // ▓
        const Glyph full = lineGlyph(219, s.width, s.height);
        const Glyph lower = lineGlyph(220, s.width, s.height);
        const Glyph left = lineGlyph(221, s.width, s.height);
        const Glyph right = lineGlyph(222, s.width, s.height);
        const Glyph upper = lineGlyph(223, s.width, s.height);
        EXPECT_EQ(pixelsOn(full), all);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                EXPECT_EQ(on(lower, s.width, x, y), y >= s.height / 2);
                EXPECT_EQ(on(upper, s.width, x, y), y < s.height / 2);
                EXPECT_EQ(on(left, s.width, x, y), x < s.width / 2);
                EXPECT_EQ(on(right, s.width, x, y), x >= s.width / 2);
            }
    }
}

TEST(LineGlyphs, OtherCharactersAndSizesHaveNone) {
    EXPECT_TRUE(lineGlyph(175, 8, 16).empty());
    EXPECT_TRUE(lineGlyph(224, 8, 16).empty());
    EXPECT_TRUE(lineGlyph(205, 0, 16).empty());
    EXPECT_TRUE(lineGlyph(205, 33, 16).empty());
    EXPECT_TRUE(lineGlyph(205, 8, 0).empty());
}

TEST(LineGlyphs, TheFontTakesThemAndKeepsTheRest) {
    BitmapFont font;
    font.height = 16;
    font.rows['A'][3] = 0x18;
    font.rows[205][7] = 0xFF;  // ═ as a single line, as some console fonts hold it
    drawLineGlyphs(font);
    EXPECT_EQ(font.rows['A'][3], 0x18);
    for (int ch = kFirstLineGlyph; ch <= kLastLineGlyph; ++ch) {
        const Glyph g = lineGlyph(ch, 8, 16);
        for (std::size_t y = 0; y < 16; ++y)
            ASSERT_EQ(font.rows[static_cast<std::size_t>(ch)][y], g[y]) << ch << " row " << y;
    }
    EXPECT_NE(font.rows[205], font.rows[196]);
}

// The machine's font as the window draws with it: its frames show their own style.
TEST(LineGlyphs, TheWindowsFontShowsEveryFrameStyle) {
    std::optional<BitmapFont> font = loadWindowFont(16);
    if (!font) GTEST_SKIP() << "no 8x16 console font in " << kConsoleFontDirectory;
    const auto glyph = [&font](int ch) { return font->rows[static_cast<std::size_t>(ch)]; };
    const std::pair<int, int> pairs[] = {{205, 196}, {186, 179}, {201, 218},
                                         {187, 191}, {200, 192}, {188, 217}};
    for (const auto& [doubled, single] : pairs)
        EXPECT_NE(glyph(doubled), glyph(single)) << doubled << " and " << single;
    for (int ch = kFirstLineGlyph; ch <= kLastLineGlyph; ++ch)
        EXPECT_NE(glyph(ch), glyph(' ')) << ch << " is blank";
    EXPECT_NE(glyph('A'), glyph(' '));  // the letters stay the machine's
}

}  // namespace
}  // namespace platform
