// The PC's text screen shown on a terminal through the screen library, which sends only what
// changed since the last time.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/video.h"

struct screen;  // the screen library's own

namespace platform {

class TerminalScreen final : public TerminalDisplay {
  public:
    // Starts the screen library on the terminal of stdin and stdout and switches the extended
    // key reports on; gives `restore` the bytes that undo it all. False when the terminal
    // cannot be used.
    bool open(TerminalRestore& restore) override;

    // Gives the terminal back as it was found.
    void close() override;

    // Shows the video memory, or a one-line notice where the terminal cannot show it.
    void present(const VideoMemory& video) override;

    // The terminal, at its size now, is too small for the 25 × 80 screen (the notice asks for
    // more room).
    bool tooSmall() override;

    void bell() override;

  private:
    void followSize();
    void showNotice(const char* text);
    void drawRow(const VideoMemory& video, int row);
    void placeCursor(const VideoMemory& video);

    ::screen* screen_ = nullptr;
    std::string previousLocale_;
    ColourPlan plan_;
    int paper_ = 0;                          // without colours: the background shown as plain text
    bool alternateScreen_ = false;           // the terminal keeps the shell's screen while we draw
    bool cursorStyles_ = false;              // the terminal sets the cursor's shape (DECSCUSR)
    std::optional<CursorLook> cursorShown_;  // unknown at first
    int cursorStyleShown_ = -1;
    std::array<TextCell, kTextRows * kTextColumns> shown_{};
    bool shownValid_ = false;  // shown_ is what the terminal shows
    int shownColumns_ = kTextColumns;
    const char* noticeShown_ = nullptr;
};

}  // namespace platform
