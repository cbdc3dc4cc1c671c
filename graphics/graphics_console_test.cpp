/*
 * Checks that a terminal without pictures is refused with a message on standard error and that the
 * console is left without a backend.
 */
#include "graphics/graphics_console.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

TEST(OpenGraphicsConsole, RefusesATerminalWithoutPictures) {
    platform::Options options;
    options.console = platform::ConsoleKind::kTerminal;
    options.graphics = platform::GraphicsKind::kNone;  // whatever terminal runs the test
    platform::Console console;
    // Capture has to start before the call, or the message would be missed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(openGraphicsConsole(options, console));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("needs a graphical display"),
              std::string::npos);
    EXPECT_EQ(console.backend, nullptr);
}

}  // namespace
}  // namespace gfx
