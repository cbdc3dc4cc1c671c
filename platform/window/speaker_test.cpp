#include "platform/window/speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/scratch_dir.h"

namespace platform {
namespace {

// What standard error receives while `run` runs.
template <typename Run>
std::string standardErrorOf(Run run) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* file = std::fopen("stderr.txt", "w+");
    dup2(fileno(file), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(file);
    std::ifstream in("stderr.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ALSA on a machine without a sound card, where its library reports each card it cannot find
// on standard error: the beep is silent and the terminal hears nothing of it. (With a card the
// beep is heard; nothing is written either.)
TEST(Speaker, ABeepWithoutASoundDeviceWritesNothing) {
    testing::ScratchDir dir;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const std::string said = standardErrorOf([] {
        Speaker speaker;
        speaker.sound(500);
        speaker.sound(0);
        speaker.close();
    });
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace platform
