/*
 * Shows the video memory as one picture that fills the terminal. open saves the modes and switches
 * to a separate screen, and close undoes both. In between, present works out the size, renders and
 * scales the frame, and sends it only when it differs from the last one. shownValid_ says whether
 * shown_ is still what the terminal displays; a resize or a notice clears it and so forces a fresh
 * drawing. When no size fits, a notice takes the picture's place.
 */
#include "platform/pictures/picture_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pictures/graphics_query.h"
#include "platform/pictures/kitty_image.h"
#include "platform/pictures/sixel_image.h"

namespace platform {

namespace {

// The one image of the kitty protocol this program shows, replaced picture by picture.
constexpr int kKittyImage = 7437;

// clang-format off
constexpr const char* kOwnScreen   = "\x1b[?1049h";  // a screen of the program's own
constexpr const char* kShellScreen = "\x1b[?1049l";
constexpr const char* kNoCursor    = "\x1b[?25l";
constexpr const char* kCursor      = "\x1b[?25h";
constexpr const char* kClear       = "\x1b[H\x1b[2J";
constexpr const char* kHome        = "\x1b[H";
// clang-format on

TerminalSize currentSize() {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0) return {};
    return {w.ws_col, w.ws_row, {w.ws_xpixel, w.ws_ypixel}};
}

// The keys come as bytes: no echo, no line editing, no signals from Ctrl+C and the like.
termios rawModes(termios modes) {
    modes.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}  // namespace

std::optional<PictureSize> pictureArea(const TerminalSize& now, const TerminalSize& atStart,
                                       const GraphicsReplies& replies, PictureProtocol protocol) {
    // Also keeps the division by the rows further down from dividing by zero.
    if (now.columns <= 0 || now.rows <= 0) return std::nullopt;
    PictureSize area = now.pixels;
    // Without pixels from the system, the reported cell is used, and failing that the text area
    // divided by the size at the start, since it was measured then. A text area of 800 over 80
    // columns gives 10 a cell; with 100 columns now the width is 1000.
    if (area.width <= 0 || area.height <= 0) {
        PictureSize cell = replies.cell;
        if ((cell.width <= 0 || cell.height <= 0) && replies.textArea.width > 0 &&
            atStart.columns > 0 && atStart.rows > 0)
            cell = {replies.textArea.width / atStart.columns,
                    replies.textArea.height / atStart.rows};
        if (cell.width <= 0 || cell.height <= 0) return std::nullopt;
        area = {cell.width * now.columns, cell.height * now.rows};
    }
    // One text row stays free under a sixel picture, because reaching the last row can make the
    // terminal scroll. With 480 pixels in 24 rows, 460 remain.
    if (protocol == PictureProtocol::kSixel) area.height -= area.height / now.rows;
    return area;
}

PictureScreen::PictureScreen(PictureChoice choice, GraphicsReplies replies, BitmapFont font)
    : choice_(std::move(choice)), replies_(replies), font_(font) {}

void PictureScreen::send(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        // Full output is tried again rather than given up, since a picture cut in the middle would
        // leave the terminal inside an unfinished sequence.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;  // the terminal has gone away; its keys end the program
        written += static_cast<std::size_t>(n);
    }
}

bool PictureScreen::open(TerminalRestore& restore) {
    if (tcgetattr(STDIN_FILENO, &shellModes_) != 0) return false;
    const termios raw = rawModes(shellModes_);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    std::string leave;
    if (choice_.protocol == PictureProtocol::kKitty) {
        const std::string erase = kittyDelete(kKittyImage);
        leave += choice_.passthrough ? tmuxPassthrough(erase) : erase;
    }
    leave += std::string(kClear) + kExtendedKeysOff + kCursor + kShellScreen;
    // Handed over before the first sequence is sent, so the way back is known before the screen
    // changes.
    setLeaveBytes(restore, leave);
    send(std::string(kOwnScreen) + kNoCursor + kClear + kExtendedKeysOn);
    startSize_ = size_ = currentSize();
    open_ = true;
    shownValid_ = false;
    return true;
}

void PictureScreen::close() {
    // Makes a second close harmless: the shell's modes and screen are restored once.
    if (!open_) return;
    open_ = false;
    std::string leave;
    if (choice_.protocol == PictureProtocol::kKitty) {
        const std::string erase = kittyDelete(kKittyImage);
        leave += choice_.passthrough ? tmuxPassthrough(erase) : erase;
    }
    send(leave + kClear + kExtendedKeysOff + kCursor + kShellScreen);
    // TCSAFLUSH also throws away unread input, so keys meant for the program do not reach the
    // shell.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &shellModes_);
}

void PictureScreen::bell() {
    if (open_) send("\a");
}

// Called before a size is used, so a resize is noticed at the next picture or check without a
// signal handler here.
void PictureScreen::followSize() {
    const TerminalSize now = currentSize();
    if (now == size_) return;
    size_ = now;
    // The terminal may have moved or cut the last picture: the next one starts clean.
    shownValid_ = false;
    noticeShown_ = false;
}

// Records what kind of screen is shown and its source size; sizeNow and tooSmall go on using them
// until the next call.
PictureSize PictureScreen::pictureSize(const VideoMemory& video) {
    followSize();
    graphicsShown_ = showsGraphics(video);
    sourceShown_ = graphicsShown_ ? PictureSize{video.width, video.height}
                                  : PictureSize{kTextPixelWidth, kTextPixelHeight};
    return sizeNow();
}

PictureSize PictureScreen::sizeNow() const {
    const std::optional<PictureSize> area =
        pictureArea(size_, startSize_, replies_, choice_.protocol);
    // A terminal that tells no pixel size is given the picture at its first step.
    if (!area) return graphicsShown_ ? shapedSize(sourceShown_) : sourceShown_;
    // A width of 0 means that not even the smallest step fits, which tooSmall and present test
    // for.
    return wholeStepSize(*area, sourceShown_, graphicsShown_);
}

bool PictureScreen::tooSmall() {
    if (!open_) return false;
    followSize();
    return sizeNow().width == 0;
}

std::string PictureScreen::pictureBytes(const IndexedFrame& frame) const {
    std::string picture = choice_.protocol == PictureProtocol::kKitty
                              ? encodeKitty(frame, {kKittyImage, true})
                              : encodeSixel(frame);
    if (choice_.passthrough) picture = tmuxPassthrough(picture);
    // The cursor goes home outside the wrapper, so tmux follows the move too.
    return kHome + picture;
}

void PictureScreen::showNotice(PictureSize needed) {
    // Sent once, not at every frame; followSize clears the flag, so a resize that is still too
    // small brings the notice again.
    if (noticeShown_) return;
    std::string erase;
    if (choice_.protocol == PictureProtocol::kKitty) erase = kittyDelete(kKittyImage);
    if (choice_.passthrough && !erase.empty()) erase = tmuxPassthrough(erase);
    send(erase + kClear + "Please enlarge the terminal: the chart needs " +
         std::to_string(needed.width) + " x " + std::to_string(needed.height) + " pixels.");
    noticeShown_ = true;
    // The picture is gone from the screen, so even an identical frame must be drawn again
    // afterwards.
    shownValid_ = false;
}

void PictureScreen::present(const VideoMemory& video) {
    if (!open_) return;
    const PictureSize size = pictureSize(video);
    if (size.width == 0) {
        showNotice(graphicsShown_ ? shapedSize(sourceShown_) : sourceShown_);
        return;
    }
    renderIndexed(video, font_, true, rendered_);
    IndexedFrame frame = scaledFrame(rendered_, size.width, size.height);
    // The palette is compared as well, since the same indices look different after a change of
    // colours.
    if (shownValid_ && frame.width == shown_.width && frame.height == shown_.height &&
        frame.pixels == shown_.pixels && frame.palette == shown_.palette)
        return;
    std::string bytes;
    // A smaller picture than the last, or one after a notice, would leave parts of it behind.
    if (!shownValid_ || frame.width < shown_.width || frame.height < shown_.height || noticeShown_)
        bytes = kClear;
    noticeShown_ = false;
    bytes += pictureBytes(frame);
    send(bytes);
    // Moved only after its bytes are made, because the frame is empty afterwards.
    shown_ = std::move(frame);
    shownValid_ = true;
}

}  // namespace platform
