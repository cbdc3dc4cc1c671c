/*
 * Checks the layout functions against tables of sizes worked out by hand, covering whole factors,
 * centring, 4:3 shaping and sizes too small or zero. Rectangles are x, y, width, height.
 */
#include "platform/picture_layout.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

TEST(PictureLayout, WindowIsTheLargestWholeMultipleOf640By480) {
    // The smaller of the two factors wins: 2560 × 1440 allows 4 across but 3 down, hence 1920 ×
    // 1440. The last two cases allow factor 0, which is raised to 1.
    struct Case {
        PictureSize usable, window;
    } cases[] = {
        {{1280, 1024}, {1280, 960}}, {{1920, 1050}, {1280, 960}}, {{2560, 1440}, {1920, 1440}},
        {{1366, 768}, {640, 480}},   {{600, 400}, {640, 480}},    {{0, 0}, {640, 480}},
    };
    testing::forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(windowSizeFor(c.usable), c.window) << c.usable.width << "x" << c.usable.height;
    });
}

TEST(PictureLayout, PicturesAreCentredAndLetterboxed) {
    // In the 1000 × 900 case the width allows factor 1 and the height 2, so the text stays 640 ×
    // 400 with margins of 180 and 250. At 320 × 240 no whole factor fits, so the text shrinks to
    // 320 × 200, 20 pixels down.
    struct Case {
        const char* what;
        PictureSize output, source;
        bool graphics;
        PictureRect rect;
    } cases[] = {
        {"text at factor 2", {1280, 960}, {640, 400}, false, {0, 80, 1280, 800}},
        {"text keeps a whole factor", {1000, 900}, {640, 400}, false, {180, 250, 640, 400}},
        {"text shrunk into a small window", {320, 240}, {640, 400}, false, {0, 20, 320, 200}},
        {"640x350 stretched to 4:3", {1280, 960}, {640, 350}, true, {0, 0, 1280, 960}},
        {"320x200 stretched to 4:3", {640, 480}, {320, 200}, true, {0, 0, 640, 480}},
        {"720x348 stretched to 4:3", {1280, 960}, {720, 348}, true, {0, 0, 1280, 960}},
        {"graphics in a wide window", {1600, 960}, {640, 200}, true, {160, 0, 1280, 960}},
        {"graphics in a tall window", {800, 1000}, {640, 480}, true, {0, 200, 800, 600}},
        {"a window of no size", {0, 0}, {640, 400}, false, {}},
    };
    testing::forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(pictureRect(c.output, c.source, c.graphics), c.rect) << c.what;
    });
}

TEST(PictureLayout, TerminalPicturesTakeWholeStepsOfTheModesShape) {
    // Graphics factors are counted on the 4:3 shape, not on the source's rows: 640 × 200 counts as
    // 640 × 480, so 1300 × 1000 allows factor 2. One row short, at 479, the factor drops to 0 and
    // the size to 0 × 0.
    struct Case {
        const char* what;
        PictureSize output, source;
        bool graphics;
        PictureSize size;
    } cases[] = {
        {"640x350 at 4:3, factor 1", {700, 520}, {640, 350}, true, {640, 480}},
        {"640x350 at 4:3, factor 2", {1920, 1000}, {640, 350}, true, {1280, 960}},
        {"640x200 at 4:3", {1300, 1000}, {640, 200}, true, {1280, 960}},
        {"Hercules at its own width", {800, 600}, {720, 348}, true, {720, 540}},
        {"one pixel short of factor 1", {640, 479}, {640, 350}, true, {0, 0}},
        {"text at its own pixels", {1300, 820}, {640, 400}, false, {1280, 800}},
        {"text too small for factor 1", {639, 900}, {640, 400}, false, {0, 0}},
        {"no mode yet", {1000, 1000}, {0, 0}, true, {0, 0}},
    };
    testing::forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(wholeStepSize(c.output, c.source, c.graphics), c.size) << c.what;
    });
    // Checks the shape by itself, before any factor: 720 × 3 / 4 = 540.
    EXPECT_EQ(shapedSize({720, 348}), (PictureSize{720, 540}));
}

}  // namespace
}  // namespace platform
