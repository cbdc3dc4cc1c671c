// The backend's event loop, run on SDL's display-less video driver so that it needs no X.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backends.h"
#include "platform/console_font.h"
#include "platform/testing/scratch_dir.h"

namespace platform {
namespace {

// Each test gets a fresh backend on SDL's dummy drivers and feeds it through SDL's event queue,
// which present, keyWaiting, readKey and wait drain.
class WindowBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here leaves backend_ null, which does no harm because gtest does not run the
        // test body after a skip in SetUp.
        if (!loadMachineFont(16)) GTEST_SKIP() << "no VGA console font on this machine";
        // Must come before the backend opens: SDL picks its drivers when a subsystem starts, and
        // the backend accepts the dummy video driver only when SDL_VIDEODRIVER is set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Options options;
        options.console = ConsoleKind::kWindow;
        options.snapPrefix = "snaps/win_";
        backend_ = openWindowBackend(options);
        ASSERT_NE(backend_, nullptr);
    }

    static void press(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Members are destroyed in reverse order, so the backend closes its window before the video
    // memory and the directory go.
    testing::ScratchDir dir_;
    VideoMemory video_;
    std::unique_ptr<ConsoleBackend> backend_;
};

TEST_F(WindowBackendTest, KeysArriveInOrderAsPcKeys) {
    EXPECT_FALSE(backend_->keyWaiting(video_));
    press(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL);
    press(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);  // no PC key: dropped
    press(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
    press(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    EXPECT_TRUE(backend_->keyWaiting(video_));
    EXPECT_TRUE(backend_->keyWaiting(video_));  // polling does not take the key
    EXPECT_EQ(backend_->readKey(video_), (Key{true, 115}));
    EXPECT_EQ(backend_->readKey(video_), (Key{true, 3}));
    EXPECT_EQ(backend_->readKey(video_), (Key{false, 'A'}));
    EXPECT_FALSE(backend_->keyWaiting(video_));
}

TEST_F(WindowBackendTest, KeyBufferHoldsFifteenKeysLikeTheBios) {
    for (int i = 0; i < 20; ++i)
        press(SDLK_x, SDL_SCANCODE_X);
    // Polls the 20 presses into the buffer, where the last five are dropped.
    backend_->present(video_);
    // The first readKey polls before it pops, so this Esc meets a full buffer and is lost too.
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(backend_->readKey(video_), (Key{false, 'x'}));
    EXPECT_FALSE(backend_->keyWaiting(video_));
}

TEST_F(WindowBackendTest, ClosingTheWindowGivesEscapeUntilTheEnd) {
    press(SDLK_F1, SDL_SCANCODE_F1);
    quit();
    // A key typed before the close is still delivered; Esc is made up only once the buffer is
    // empty.
    EXPECT_EQ(backend_->readKey(video_), (Key{true, 59}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(backend_->keyWaiting(video_));
        EXPECT_EQ(backend_->readKey(video_), (Key{false, 27}));
    }
    auto before = std::chrono::steady_clock::now();
    backend_->wait(video_, 30.0, true);  // returns at once: Esc is always waiting
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST_F(WindowBackendTest, WaitLastsItsTimeOrUntilAKey) {
    backend_->sound(500);
    auto before = std::chrono::steady_clock::now();
    backend_->wait(video_, 4 * kTickSeconds, false);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(219));
    backend_->sound(0);

    // Queued before the wait starts, so its opening poll finds the key and the loop never sleeps.
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    before = std::chrono::steady_clock::now();
    backend_->wait(video_, 30.0, true);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    EXPECT_EQ(backend_->readKey(video_), (Key{false, 13}));  // the key stays
}

TEST_F(WindowBackendTest, FinishWritesTheEndSnapshotAndClosesTheWindow) {
    video_.cell(0, 0) = {'K', 0x07};
    video_.cursorHidden = true;
    backend_->finish(video_);
    std::ifstream in("snaps/win_end.txt");
    ASSERT_TRUE(in.good());
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 2), "K ");
    EXPECT_TRUE(std::filesystem::exists("snaps/win_end.attr"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // A program that still asks for keys gets Esc.
    EXPECT_TRUE(backend_->keyWaiting(video_));
    EXPECT_EQ(backend_->readKey(video_), (Key{false, 27}));
    // A second finish returns at once, so the snapshot is not written again.
    backend_->finish(video_);
}

// The colour of pixel (x, y) of what the window shows, as 0xRRGGBB.
std::uint32_t shownPixel(int x, int y) {
    // Window 1 is the fixture's, being the first one made after SDL starts.
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
    std::uint32_t pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    if (renderer == nullptr ||
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0)
        ADD_FAILURE() << "cannot read the window's pixels: " << SDL_GetError();
    // RGB888 pixels take four bytes with the top one unused, so it is masked off.
    return pixel & 0xFFFFFF;
}

TEST_F(WindowBackendTest, TextAndGraphicsModesShareTheWindow) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    ASSERT_EQ(width % 640, 0);
    ASSERT_EQ(width * 3, height * 4);
    // The window is a whole multiple of 640 x 480, and the pixel positions below scale with it.
    const int factor = width / 640;

    // Text: 640 x 400 times the factor, with black bands above and below.
    for (TextCell& cell : video_.text)
        cell = {' ', 0x10};
    backend_->present(video_);
    // Of 480 lines the text takes 400, which leaves 40 above and 40 below: at factor 2, row 79 is
    // black and row 80 is the first blue one.
    EXPECT_EQ(shownPixel(0, 40 * factor - 1), 0x000000u);
    EXPECT_EQ(shownPixel(0, 40 * factor), 0x0000AAu);
    EXPECT_EQ(shownPixel(width - 1, 440 * factor - 1), 0x0000AAu);
    EXPECT_EQ(shownPixel(width - 1, 440 * factor), 0x000000u);

    // 320 x 200 graphics fill the whole 4:3 window.
    video_.mode = 4;
    video_.graphics = true;
    video_.width = 320;
    video_.height = 200;
    video_.pixels.assign(320 * 200, 1);
    video_.pixels[0] = 2;
    video_.palette[1] = {0xFF, 0x00, 0x00};
    video_.palette[2] = {0x00, 0xFF, 0x00};
    backend_->present(video_);
    EXPECT_EQ(shownPixel(0, 0), 0x00FF00u);
    // One picture pixel covers 2 by 2.4 units. At factor 1 the integer division gives 12 / 5 = 2,
    // so row 1 is checked and the partly covered row 2 is left out.
    EXPECT_EQ(shownPixel(2 * factor - 1, 12 * factor / 5 - 1), 0x00FF00u);
    EXPECT_EQ(shownPixel(2 * factor, 0), 0xFF0000u);
    EXPECT_EQ(shownPixel(width - 1, height - 1), 0xFF0000u);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 640 * factor);
}

TEST(WindowBackend, NoWindowWithoutADisplay) {
    // The fixture's tests leave SDL_VIDEODRIVER set, and any one of these three would make
    // makeWindowBackend go on to load the module.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(makeWindowBackend(Options{}), nullptr);
}

}  // namespace
}  // namespace platform
