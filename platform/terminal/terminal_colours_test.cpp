#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

namespace tc = terminal_colour;

TEST(TerminalColours, PlanFollowsWhatTheTerminalOffers) {
    struct Case {
        int colours, pairs;
        bool blinks;
        ColourMode mode;
        bool brightBackgrounds;
    };
    const Case cases[] = {
        {256, 65536, true, ColourMode::kSixteen, false},
        {256, 65536, false, ColourMode::kSixteen, true},
        {16, 256, false, ColourMode::kSixteen, true},
        {16, 255, false, ColourMode::kSixteen, false},
        {16, 128, true, ColourMode::kSixteen, false},
        {16, 127, true, ColourMode::kEight, false},
        {8, 64, true, ColourMode::kEight, false},  // as TERM=screen
        {8, 63, true, ColourMode::kMonochrome, false},
        {0, 0, false, ColourMode::kMonochrome, false},
    };
    testing::forEachCase(cases, [](const Case& c) {
        ColourPlan plan = planColours(c.colours, c.pairs, c.blinks);
        SCOPED_TRACE(::testing::Message() << c.colours << " colours, " << c.pairs << " pairs");
        EXPECT_EQ(plan.mode, c.mode);
        EXPECT_EQ(plan.brightBackgrounds, c.brightBackgrounds);
        EXPECT_LT(pairCount(plan), std::max(c.pairs, 1));  // pair 0 is never set up
    });
}

TEST(TerminalColours, PcColoursInTheTerminalsOrder) {
    const short expected[16] = {tc::kBlack,     tc::kBlue,        tc::kGreen,      tc::kCyan,
                                tc::kRed,       tc::kMagenta,     tc::kYellow,     tc::kWhite,
                                8 + tc::kBlack, 8 + tc::kBlue,    8 + tc::kGreen,  8 + tc::kCyan,
                                8 + tc::kRed,   8 + tc::kMagenta, 8 + tc::kYellow, 8 + tc::kWhite};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminalColour(pc), expected[pc]) << pc;
}

// Every attribute's pair must carry exactly its colours, whatever the plan.
TEST(TerminalColours, EveryAttributeGetsItsOwnColours) {
    for (ColourPlan plan : {planColours(256, 65536, true), planColours(256, 65536, false),
                            planColours(8, 64, false)}) {
        std::set<short> pairs;
        for (int attribute = 0; attribute < 256; ++attribute) {
            CellLook look = lookOf(plan, static_cast<std::uint8_t>(attribute));
            int fg = attribute & 15, bg = (attribute >> 4) & 7;
            bool blink = attribute & 0x80;
            SCOPED_TRACE(::testing::Message()
                         << "attribute " << attribute << " pairs " << pairCount(plan));
            ASSERT_GE(look.pair, 0);
            ASSERT_LE(look.pair, pairCount(plan));
            if (look.pair == 0) {
                int colourBits = plan.mode == ColourMode::kSixteen ? 0x7F : 0x77;
                EXPECT_EQ(attribute & colourBits, 0x07);
            }
            PairColours colours = pairColours(plan, look.pair);
            if (plan.mode == ColourMode::kSixteen) {
                EXPECT_EQ(colours.foreground, terminalColour(fg));
                EXPECT_FALSE(look.bold);
            } else {
                EXPECT_EQ(colours.foreground, terminalColour(fg & 7));
                EXPECT_EQ(look.bold, fg >= 8);
            }
            int shownBg = blink && plan.brightBackgrounds ? bg + 8 : bg;
            EXPECT_EQ(colours.background, terminalColour(shownBg));
            EXPECT_EQ(look.blink, blink && plan.terminalBlinks);
            EXPECT_FALSE(look.reverse);
            pairs.insert(look.pair);
        }
        // No two colour combinations share a pair.
        EXPECT_EQ(static_cast<int>(pairs.size()), pairCount(plan) + 1);
    }
}

// Without colours the screen's own background is plain text, any other stands out in reverse:
// the suite's white on blue screen with its yellow on black marked entry and black on cyan
// values, or a plain grey on black screen with a black on grey bar.
TEST(TerminalColours, MonochromeUsesReverseBoldAndBlink) {
    ColourPlan plan = planColours(0, 0, true);
    struct Case {
        std::uint8_t attribute;
        int paper;
        CellLook look;
    };
    const Case cases[] = {
        {0x1F, 1, {0, true, false, false}},  // white on the blue screen: bold text
        {0x0E, 1, {0, true, false, true}},   // the yellow on black entry: marked
        {0x30, 1, {0, false, false, true}},  // black on cyan values: marked
        {0x17, 1, {0, false, false, false}}, {0x9F, 1, {0, true, true, false}},
        {0x07, 0, {0, false, false, false}}, {0x0F, 0, {0, true, false, false}},
        {0x70, 0, {0, false, false, true}},  // black on grey: the inverse video
        {0x87, 0, {0, false, true, false}},
    };
    testing::forEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(lookOf(plan, c.attribute, c.paper), c.look) << int(c.attribute);
    });
}

TEST(TerminalColours, PaperIsTheBackgroundOfMostCells) {
    VideoMemory video;
    const auto paint = [&video](int cells, std::uint8_t attribute) {
        for (int i = 0; i < cells; ++i)
            video.cell(i / kTextColumns, i % kTextColumns).attr = attribute;
    };
    paint(kTextRows * kTextColumns, 0x1F);
    EXPECT_EQ(paperOf(video), 1);
    paint(999, 0x70);
    EXPECT_EQ(paperOf(video), 1);
    paint(1000, 0x70);
    EXPECT_EQ(paperOf(video), 1);  // a tie: the lower colour
    paint(1001, 0x70);
    EXPECT_EQ(paperOf(video), 7);
}

TEST(TerminalColours, CursorShape) {
    EXPECT_EQ(cursorLookOf(true, 6, 7), CursorLook::kHidden);
    EXPECT_EQ(cursorLookOf(false, 6, 7), CursorLook::kUnderline);
    EXPECT_EQ(cursorLookOf(false, 12, 13), CursorLook::kUnderline);
    EXPECT_EQ(cursorLookOf(false, 7, 7), CursorLook::kUnderline);
    EXPECT_EQ(cursorLookOf(false, 0, 7), CursorLook::kBlock);
    EXPECT_EQ(cursorLookOf(false, 0, 13), CursorLook::kBlock);
    EXPECT_EQ(cursorLookOf(false, 7, 6), CursorLook::kBlock);  // a split cursor
}

}  // namespace
}  // namespace platform
