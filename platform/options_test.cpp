/*
 * Feeds literal argument arrays to parseCommandLine and checks the options, the remaining
 * arguments and the error. Each count passed includes the program name and must match its array.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CommandLine, OptionsMayStandAnywhereAndAreTakenOut) {
    const char* argv[] = {"prog", "--console=headless", "S", "3819", "--keys=k.txt",
                          "2",    "--snap=out/",        "1"};
    CommandLine line = parseCommandLine(8, argv);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.options.console, ConsoleKind::kHeadless);
    EXPECT_EQ(line.options.keysFile, "k.txt");
    EXPECT_EQ(line.options.snapPrefix, "out/");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"S", "3819", "2", "1"}));
}

TEST(CommandLine, UnknownOptionsAreReported) {
    // Each fails in its own way: a console value not accepted, an unknown name, an empty key file,
    // a missing graphics value and one outside the table.
    const char* bad[] = {"--console=vga", "--colour", "--keys=", "--graphics", "--graphics=png"};
    for (const char* arg : bad) {
        const char* argv[] = {"prog", arg};
        EXPECT_NE(parseCommandLine(2, argv).error, "") << arg;
    }
    // "-" and "--" are too short to count as options, so they stay among the arguments and set no
    // error.
    const char* argv[] = {"prog", "--help", "-", "--"};
    CommandLine line = parseCommandLine(4, argv);
    EXPECT_TRUE(line.options.help);
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"-", "--"}));
}

TEST(CommandLine, GraphicsOptionIsKeptAsGivenForTheChart) {
    const char* argv[] = {"prog", "S", "--graphics=kitty"};
    CommandLine line = parseCommandLine(3, argv);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.options.graphics, GraphicsKind::kKitty);
    // The whole argument is kept, name included, not just "kitty".
    EXPECT_EQ(line.options.graphicsOption, "--graphics=kitty");
    const char* none[] = {"prog", "--graphics=none"};
    EXPECT_EQ(parseCommandLine(2, none).options.graphics, GraphicsKind::kNone);
    const char* plain[] = {"prog"};
    EXPECT_EQ(parseCommandLine(1, plain).options.graphics, GraphicsKind::kAuto);
    EXPECT_EQ(parseCommandLine(1, plain).options.graphicsOption, "");
}

}  // namespace
}  // namespace platform
