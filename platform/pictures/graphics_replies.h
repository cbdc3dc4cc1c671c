// What a terminal answered about pictures, and the way the chart is shown in it. The answers
// are read as bytes before the terminal is taken; this is a pure function of them, so that a
// table of the bytes real terminals send tests it completely.
//
// The questions (graphics_query.h) and the answers they get:
//   kitty's graphics query   ESC _ G i=31;OK ESC \ from a terminal that shows kitty pictures,
//                            an error text (or nothing) from others
//   XTSMGRAPHICS, colours    CSI ? 1 ; 0 ; N S: N sixel colour registers; a status other than
//                            0 says the terminal cannot tell
//   CSI 16 t, CSI 14 t       CSI 6 ; h ; w t the cell's pixels, CSI 4 ; h ; w t the text area's
//   DA1                      CSI ? 6x ; ... c, the terminal's features: 4 is sixel. Every
//                            terminal answers it, so its answer closes the questions.
#pragma once

#include <string>
#include <string_view>

#include "platform/options.h"
#include "platform/picture_layout.h"

namespace platform {

struct GraphicsReplies {
    int attributeReplies = 0;  // DA1 answers
    bool sixel = false;        // a DA1 answer lists sixel graphics
    int colourRegisters = 0;   // the sixel colour registers, 0 when not told
    bool kitty = false;        // the kitty query was answered OK
    PictureSize cell;          // the cell's pixels, 0 × 0 when not told
    PictureSize textArea;      // the text area's pixels, 0 × 0 when not told
};

// Reads every answer in `bytes`; anything else there (a key typed meanwhile, an unfinished
// sequence) is passed over.
GraphicsReplies parseGraphicsReplies(std::string_view bytes);

// The fewest sixel colour registers the chart's 16 colours need.
constexpr int kChartColours = 16;

enum class PictureProtocol { kNone, kSixel, kKitty };

struct PictureChoice {
    PictureProtocol protocol = PictureProtocol::kNone;
    bool passthrough = false;  // inside tmux: every picture wrapped for the terminal outside
    std::string refusal;       // with kNone: why this terminal shows no pictures
};

// The protocol for the option and the answers: kitty where the terminal answers its query,
// sixel where DA1 lists it with enough colour registers (a terminal that does not tell its
// registers is taken to have the 16 of the first sixel terminals). Inside tmux pictures go
// through to the terminal outside only with tmux's passthrough on, which shows as answers
// beyond tmux's own DA1. An option naming a protocol takes it whatever the answers.
PictureChoice choosePictures(const GraphicsReplies& replies, GraphicsKind option, bool insideTmux);

}  // namespace platform
