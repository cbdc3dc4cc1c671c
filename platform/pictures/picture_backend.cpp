// The terminal console showing the whole screen as pictures: the terminal is asked what it
// shows before anything takes it, then the keys come as on the text terminal.
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "platform/backends.h"
#include "platform/line_glyphs.h"
#include "platform/pictures/graphics_query.h"
#include "platform/pictures/graphics_replies.h"
#include "platform/pictures/picture_screen.h"
#include "platform/screen_frame.h"

namespace platform {

// Returns the console, or null with the reason in `refusal`. The cheap checks come first, then the
// questions, the choice of protocol and the font; the terminal is taken last, so a refusal before
// that leaves it as it was.
std::unique_ptr<ConsoleBackend> makePictureBackend(const Options& options, std::string& refusal) {
    try {
        const char* term = std::getenv("TERM");
        // Checked before asking, because a protocol named by the option would be chosen even when
        // nothing could answer.
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || term == nullptr || *term == '\0') {
            refusal = "There is no terminal here to draw in.";
            return nullptr;
        }
        // choosePictures would refuse this too, but only after the questions had been sent and
        // waited for.
        if (options.graphics == GraphicsKind::kNone) {
            refusal = "--graphics=none was given.";
            return nullptr;
        }
        const bool tmux = insideTmux();
        // The answers arrive on standard input, so they must be read before the console starts
        // taking keys from there.
        const GraphicsReplies replies =
            parseGraphicsReplies(askTerminal(STDIN_FILENO, STDOUT_FILENO, tmux));
        PictureChoice choice = choosePictures(replies, options.graphics, tmux);
        if (choice.protocol == PictureProtocol::kNone) {
            refusal = choice.refusal;
            return nullptr;
        }
        std::optional<BitmapFont> font = loadWindowFont(kCellHeight);
        if (!font) {
            refusal = std::string("The 8x16 VGA console font is missing from ") +
                      kConsoleFontDirectory + ".";
            return nullptr;
        }
        auto console =
            makeTerminalConsole(std::make_unique<PictureScreen>(std::move(choice), replies, *font));
        if (!console) refusal = "The terminal cannot be taken.";
        return console;
    } catch (const std::exception& error) {
        // A failure on the way, such as no memory, reaches the caller as a refusal and not as an
        // exception.
        refusal = error.what();
        return nullptr;
    }
}

}  // namespace platform
