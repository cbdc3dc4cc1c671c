// The whole screen shown as pictures in a terminal, sixel or kitty, at the largest whole step
// of its shape that the terminal's pixels hold. Each picture is drawn over the last one from
// the top left corner; one that has not changed is not sent again.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "platform/console_font.h"
#include "platform/picture_layout.h"
#include "platform/pictures/graphics_replies.h"
#include "platform/screen_frame.h"
#include "platform/terminal/terminal_display.h"

namespace platform {

// The terminal's size in cells and in pixels (0 × 0 when it does not say).
struct TerminalSize {
    int columns = 0, rows = 0;
    PictureSize pixels;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The pixels a picture may take: the size's own, else the cell the terminal told times the
// cells, else its text area as told at the start shared out over the cells then. A sixel
// picture keeps off the last row, since reaching it would scroll the screen. Nothing when no
// pixel size is known.
std::optional<PictureSize> pictureArea(const TerminalSize& now, const TerminalSize& atStart,
                                       const GraphicsReplies& replies, PictureProtocol protocol);

class PictureScreen final : public TerminalDisplay {
  public:
    PictureScreen(PictureChoice choice, GraphicsReplies replies, BitmapFont font);

    bool open(TerminalRestore& restore) override;
    void close() override;
    void present(const VideoMemory& video) override;
    bool tooSmall() override;
    void bell() override;

  private:
    // The picture size for the screen now; 0 × 0 when the terminal is too small for it.
    PictureSize pictureSize(const VideoMemory& video);
    // The same for the screen last presented (at first the chart's 640 × 350).
    PictureSize sizeNow() const;
    void followSize();
    void send(const std::string& bytes);
    std::string pictureBytes(const IndexedFrame& frame) const;
    void showNotice(PictureSize needed);

    PictureChoice choice_;
    GraphicsReplies replies_;
    BitmapFont font_;
    bool open_ = false;
    termios shellModes_{};
    TerminalSize startSize_, size_;
    IndexedFrame rendered_, shown_;
    bool shownValid_ = false;  // shown_ is what the terminal shows
    bool graphicsShown_ = true;
    PictureSize sourceShown_{640, 350};
    bool noticeShown_ = false;
};

}  // namespace platform
