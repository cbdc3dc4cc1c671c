/*
 * Feeds byte strings as terminals send them through parseGraphicsReplies and choosePictures, and
 * compares the facts and the choice with what is expected. A table covers whole recorded answers;
 * the other cases look at the refusal texts, the options that override the answers, noise between
 * answers, and the wrapping for tmux. No terminal is needed, because these functions work on bytes
 * alone.
 */
#include "platform/pictures/graphics_replies.h"

#include <gtest/gtest.h>

#include "platform/pictures/graphics_query.h"
#include "platform/testing/table_cases.h"

namespace platform {
namespace {

// What terminals answered graphicsQuestions(), byte for byte. xterm, tmux and mlterm were
// recorded under a virtual X server (xterm 379, tmux 3.3a inside xterm -ti vt340, mlterm
// 3.9.0, kitty 0.26.5); foot's follows its documented answers (its DA1 lists sixel, its
// XTSMGRAPHICS gives its registers).
struct Recorded {
    // Names the case in a failure message; the parser never sees it.
    const char* terminal;
    std::string_view answers;
    bool tmux;
    PictureProtocol protocol;
    bool passthrough;
    // 0 where the terminal gave no count, which does not by itself rule out a picture: kitty's row
    // has 0 as well.
    int colourRegisters;
};

// clang-format off
constexpr Recorded kRecorded[] = {
    {"xterm (VT420)",        "\x1b[?1;3S\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
                             false, PictureProtocol::kNone,  false, 0},
    {"xterm -ti vt340",      "\x1b[?1;0;1024S\x1b[?63;1;2;4;6;9;15;16;22;28c",
                             false, PictureProtocol::kSixel, false, 1024},
    {"tmux, no passthrough", "\x1b[?1;2c",
                             true,  PictureProtocol::kNone,  false, 0},
    {"tmux with passthrough, xterm -ti vt340 outside",
                             "\x1b[?1;2c\x1b[?1;0;1024S\x1b[?63;1;2;4;6;9;15;16;22;28c",
                             true,  PictureProtocol::kSixel, true,  1024},
    {"mlterm",               "\x1b[?1;0;1024S\x1b[6;19;10t\x1b[4;456;800t"
                             "\x1b[?63;1;2;3;4;6;7;15;18;22;29c",
                             false, PictureProtocol::kSixel, false, 1024},
    {"kitty",                "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;396;639t\x1b[?62;c",
                             false, PictureProtocol::kKitty, false, 0},
    {"foot",                 "\x1b[?1;0;1024S\x1b[?62;4;22c",
                             false, PictureProtocol::kSixel, false, 1024},
    {"a terminal that answers nothing", "",
                             false, PictureProtocol::kNone,  false, 0},
};
// clang-format on

TEST(GraphicsReplies, RecordedTerminals) {
    testing::forEachCase(kRecorded, [](const Recorded& r) {
        const GraphicsReplies replies = parseGraphicsReplies(r.answers);
        EXPECT_EQ(replies.colourRegisters, r.colourRegisters) << r.terminal;
        const PictureChoice choice = choosePictures(replies, GraphicsKind::kAuto, r.tmux);
        EXPECT_EQ(choice.protocol, r.protocol) << r.terminal;
        EXPECT_EQ(choice.passthrough, r.passthrough) << r.terminal;
        // A refusal text and a protocol exclude each other: the text is empty exactly when a
        // protocol was chosen.
        EXPECT_EQ(choice.refusal.empty(), r.protocol != PictureProtocol::kNone) << r.terminal;
    });
}

TEST(GraphicsReplies, TheRefusalSaysWhatWouldWork) {
    // One DA1 answer and nothing else inside tmux is taken as tmux's own, so the advice is about
    // its passthrough.
    EXPECT_NE(choosePictures(parseGraphicsReplies("\x1b[?1;2c"), GraphicsKind::kAuto, true)
                  .refusal.find("allow-passthrough on"),
              std::string::npos);
    // Default replies hold no DA1 answer, which is told apart from a terminal that answered
    // without listing sixel.
    EXPECT_NE(choosePictures({}, GraphicsKind::kAuto, false).refusal.find("did not answer"),
              std::string::npos);
    // Sixel with too few registers for the chart's 16 colours.
    const PictureChoice few =
        choosePictures(parseGraphicsReplies("\x1b[?1;0;8S\x1b[?62;4c"), GraphicsKind::kAuto, false);
    // DA1 lists sixel here, but 8 registers are fewer than 16, so the count alone turns it down.
    EXPECT_EQ(few.protocol, PictureProtocol::kNone);
    EXPECT_NE(few.refusal.find("8 colour registers"), std::string::npos) << few.refusal;
}

TEST(GraphicsReplies, OptionOverridesTheAnswers) {
    // These answers would give sixel under kAuto, which makes kNone's win over them visible.
    const GraphicsReplies sixel = parseGraphicsReplies("\x1b[?62;4c");
    EXPECT_EQ(choosePictures(sixel, GraphicsKind::kNone, false).protocol, PictureProtocol::kNone);
    EXPECT_EQ(choosePictures({}, GraphicsKind::kKitty, false).protocol, PictureProtocol::kKitty);
    const PictureChoice forced = choosePictures({}, GraphicsKind::kSixel, true);
    EXPECT_EQ(forced.protocol, PictureProtocol::kSixel);
    // The replies are empty, so the passthrough comes from the option and tmux alone.
    EXPECT_TRUE(forced.passthrough);
}

TEST(GraphicsReplies, SizesKittyAndNoiseAmongTheAnswers) {
    // The noise is a typed x in front, the cursor-up key ESC [ A between the answers, and a colour
    // answer cut off at the end. The answers around it must still be found.
    const GraphicsReplies r = parseGraphicsReplies(
        "x\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[A\x1b[?62;22c\x1b[?1;0");
    EXPECT_TRUE(r.kitty);
    // The report says 20;10, height first, while PictureSize takes the width first.
    EXPECT_EQ(r.cell, (PictureSize{10, 20}));
    EXPECT_EQ(r.textArea, (PictureSize{800, 500}));
    EXPECT_EQ(r.attributeReplies, 1);
    EXPECT_FALSE(r.sixel);
    EXPECT_EQ(r.colourRegisters, 0);  // unfinished at the end
    EXPECT_EQ(choosePictures(r, GraphicsKind::kAuto, false).protocol, PictureProtocol::kKitty);
    // An error answer to the kitty query, or an answer to another image, is no kitty.
    EXPECT_FALSE(parseGraphicsReplies("\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\").kitty);
    // The 3 is the beginning of 31, so this fails if the keys are compared by a prefix the wrong
    // way round.
    EXPECT_FALSE(parseGraphicsReplies("\x1b_Gi=3;OK\x1b\\").kitty);
}

TEST(GraphicsQuery, TmuxGetsTheQuestionsWrappedAndAFenceOfItsOwn) {
    // The inner ESC comes out twice, while the two that belong to the wrapper stay single.
    EXPECT_EQ(tmuxPassthrough("a\x1b[cb"), "\x1bPtmux;a\x1b\x1b[cb\x1b\\");
    const std::string plain = graphicsQuestions(false);
    EXPECT_TRUE(plain.starts_with("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"));
    EXPECT_TRUE(plain.ends_with("\x1b[c"));
    // The last DA1 stands outside the wrapper, where tmux itself answers it.
    EXPECT_EQ(graphicsQuestions(true), tmuxPassthrough(plain) + "\x1b[c");
}

}  // namespace
}  // namespace platform
