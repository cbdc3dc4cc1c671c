/*
 * Checks pictureArea with one table of cases, each giving a terminal size now and at the start,
 * the terminal's replies and a protocol. The cases follow the sources of a pixel size from the
 * size's own pixels down to nothing known.
 */
#include "platform/pictures/picture_screen.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

TEST(PictureScreen, AreaFromWhatTheTerminalTells) {
    GraphicsReplies cell;
    // Over 100 × 30 cells this gives 900 × 540, and with zero cells no area at all.
    cell.cell = {9, 18};
    GraphicsReplies area;
    // Shared over the start's 80 × 24 cells this makes each 10 × 20, so 100 × 40 cells take 1000 ×
    // 800.
    area.textArea = {800, 480};
    struct Case {
        const char* what;
        TerminalSize now, atStart;
        GraphicsReplies replies;
        PictureProtocol protocol;
        std::optional<PictureSize> area;
    } cases[] = {
        {"its own pixels", {80, 24, {800, 480}}, {}, {}, PictureProtocol::kKitty, {{800, 480}}},
        {"sixel keeps off the last row",
         {80, 24, {800, 480}},
         {},
         {},
         PictureProtocol::kSixel,
         {{800, 460}}},
        {"the cell told", {100, 30, {}}, {}, cell, PictureProtocol::kKitty, {{900, 540}}},
        {"the text area told, at the start's cells",
         {100, 40, {}},
         {80, 24, {}},
         area,
         PictureProtocol::kKitty,
         {{1000, 800}}},
        {"nothing told", {80, 24, {}}, {80, 24, {}}, {}, PictureProtocol::kKitty, std::nullopt},
        {"no size at all", {}, {}, cell, PictureProtocol::kSixel, std::nullopt},
    };
    testing::forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(pictureArea(c.now, c.atStart, c.replies, c.protocol), c.area) << c.what;
    });
}

}  // namespace
}  // namespace platform
