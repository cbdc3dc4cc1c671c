// The console in a window of its own: the video memory drawn with the machine's VGA font or
// as the graphics mode's pixels, keys from the window's keyboard, the speaker as a square wave.
#include <SDL2/SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/console_font.h"
#include "platform/headless/snapshot.h"
#include "platform/key_codes.h"
#include "platform/line_glyphs.h"
#include "platform/window/pc_keys.h"
#include "platform/picture_layout.h"
#include "platform/screen_frame.h"
#include "platform/window/speaker.h"

namespace platform {

namespace {

// An empty variable names no display: SDL would then fall back to a driver that shows nothing.
bool setAndNotEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Polls of long work present at most this often; key waits present at once.
constexpr milliseconds kPollPresentInterval{30};
// Blinking characters are on for a quarter second and off for a quarter second.
constexpr milliseconds kBlinkHalfPeriod{250};
// Longest sleep in one go while waiting, so that a stale window is redrawn soon enough.
constexpr milliseconds kLongestSleep{1000};
// The keyboard BIOS held 15 keys; presses beyond that were lost.
constexpr std::size_t kKeyBufferSize = 15;
constexpr Key kEscape = ordinaryKey(keys::kEsc);

struct SdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// The program's name as a DOS program would show it, for the window's title.
std::string windowTitle() {
    std::string title = program_invocation_short_name;
    for (char& c : title)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return title;
}

class WindowBackend final : public ConsoleBackend {
  public:
    WindowBackend(const BitmapFont& font, std::string snapPrefix)
        : font_(font), snapPrefix_(std::move(snapPrefix)) {}
    ~WindowBackend() override { close(); }
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window; false with the reason when the window system refuses.
    bool open(std::string& reason);

    void present(const VideoMemory& video) override {
        pump();
        show(video);
    }

    bool keyWaiting(const VideoMemory& video) override {
        pump();
        if (stale_ || Clock::now() - lastShown_ >= kPollPresentInterval) show(video);
        return keyReady();
    }

    Key readKey(const VideoMemory& video) override {
        pump();
        show(video);
        while (keys_.empty() && !closed_) {
            sleepUntil(Clock::now() + kLongestSleep);
            if (needsRedraw()) show(video);
        }
        if (keys_.empty()) return kEscape;
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }

    void sound(int frequency) override { speaker_.sound(frequency); }

    void wait(const VideoMemory& video, double seconds, bool untilKey) override {
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(seconds > 0 ? seconds : 0));
        pump();
        if (stale_ || Clock::now() - lastShown_ >= kPollPresentInterval) show(video);
        while (!(untilKey && keyReady()) && Clock::now() < deadline) {
            sleepUntil(deadline);
            if (needsRedraw()) show(video);
        }
    }

    void finish(const VideoMemory& video) override {
        if (finished_) return;
        finished_ = true;
        // Whatever still asks for a key after the end is told Esc, as after a close.
        closed_ = true;
        if (!snapPrefix_.empty()) writeEndSnapshot(video);
        close();
    }

  private:
    // After the window was closed every read gives Esc, so that the program unwinds.
    bool keyReady() const { return !keys_.empty() || closed_; }

    bool blinkVisible() const { return ((Clock::now() - started_) / kBlinkHalfPeriod) % 2 == 0; }

    bool needsRedraw() const { return stale_ || (blinks_ && blinkVisible() != shownBlink_); }

    void pump() {
        if (!renderer_) return;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
    }

    void handle(const SDL_Event& event);
    void show(const VideoMemory& video);
    void sleepUntil(Clock::time_point deadline);
    void writeEndSnapshot(const VideoMemory& video);
    void close();

    BitmapFont font_;
    std::string snapPrefix_;
    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, SdlDestroy> window_;
    std::unique_ptr<SDL_Renderer, SdlDestroy> renderer_;
    std::unique_ptr<SDL_Texture, SdlDestroy> texture_;
    PictureSize textureSize_;
    RgbFrame frame_;
    Speaker speaker_;
    std::deque<Key> keys_;
    bool closed_ = false;    // the user closed the window, or the program ended
    bool finished_ = false;  // the program ended; the window is gone
    bool stale_ = false;     // the window system lost the picture
    bool blinks_ = false;    // the picture shown has blinking characters
    bool shownBlink_ = true;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastShown_;
};

bool WindowBackend::open(std::string& reason) {
    // Ctrl-C in the starting terminal and termination keep their usual meaning, and a
    // screen saver may still start while a chart is shown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !setAndNotEmpty("SDL_VIDEODRIVER")) {
        reason = "no display could be opened";
        close();
        return false;
    }
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    PictureSize size = windowSizeFor({usable.w, usable.h});
    window_.reset(SDL_CreateWindow(windowTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_RESIZABLE));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (window_ && !renderer_)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        reason = SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    // Keys come from key presses alone; no input method composes text here.
    SDL_StopTextInput();
    return true;
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            if (std::optional<Key> key = pcKeyFor(event.key.keysym);
                key && keys_.size() < kKeyBufferSize)
                keys_.push_back(*key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                stale_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            texture_.reset();
            stale_ = true;
            break;
        default:
            break;
    }
}

void WindowBackend::show(const VideoMemory& video) {
    if (!renderer_) return;
    shownBlink_ = blinkVisible();
    blinks_ = renderScreen(video, font_, shownBlink_, frame_);
    PictureSize size{frame_.width, frame_.height};
    if (!texture_ || textureSize_ != size) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        textureSize_ = size;
    }
    SDL_UpdateTexture(texture_.get(), nullptr, frame_.pixels.data(),
                      size.width * static_cast<int>(sizeof(std::uint32_t)));
    PictureSize output;
    SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
    PictureRect to = pictureRect(output, size, showsGraphics(video));
    SDL_Rect target{to.x, to.y, to.width, to.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
    lastShown_ = Clock::now();
    stale_ = false;
}

// Sleeps until `deadline`, an event, or the next turn of the blink, whichever comes first.
void WindowBackend::sleepUntil(Clock::time_point deadline) {
    auto now = Clock::now();
    if (blinks_) {
        auto nextTurn = started_ + ((now - started_) / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
        if (nextTurn < deadline) deadline = nextTurn;
    }
    auto ms = std::chrono::ceil<milliseconds>(deadline - now).count();
    if (ms <= 0) return;
    if (ms > kLongestSleep.count()) ms = kLongestSleep.count();
    if (!renderer_) {
        SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
        handle(event);
        pump();
    }
}

void WindowBackend::writeEndSnapshot(const VideoMemory& video) {
    bool written = false;
    try {
        written = writeSnapshot(video, snapPrefix_, "end");
    } catch (const std::exception&) {
    }
    if (!written) std::cerr << "Cannot write the snapshot " << snapPrefix_ << "end.\n";
}

void WindowBackend::close() {
    speaker_.close();
    texture_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        videoStarted_ = false;
    }
}

}  // namespace

std::unique_ptr<ConsoleBackend> openWindowBackend(const Options& options) {
    try {
        std::optional<BitmapFont> font = loadWindowFont(kCellHeight);
        if (!font) {
            std::cerr << "No window: the 8x16 VGA console font is missing from "
                      << kConsoleFontDirectory << ".\n";
            return nullptr;
        }
        auto backend = std::make_unique<WindowBackend>(*font, options.snapPrefix);
        std::string reason;
        if (!backend->open(reason)) {
            std::cerr << "No window: " << reason << "\n";
            return nullptr;
        }
        return backend;
    } catch (const std::exception& error) {
        std::cerr << "No window: " << error.what() << "\n";
        return nullptr;
    }
}

}  // namespace platform
