// Graphics modes: the drivers, the mode table, setting a mode and clearing its screen.
#pragma once

#include <optional>

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace gfx {

// How a mode's colour numbers become pixels and what the pixels look like.
enum class ColourKind {
    kPc16,     // 16 colours, the PC colours; palette register 0 the background
    kCga4,     // CGA 320×200 four colours from one of four palettes
    kCga2,     // CGA 640×200: black and one foreground colour
    kMono2,    // one bit per pixel, black and white
    kEgaMono,  // EGA monochrome: normal and intense video
    kVga256,   // 256 colours
};

struct ModeInfo {
    int mode;
    int right, bottom;  // the extent the clear-screen operation fills, inclusive
    ColourKind colours;
};

// The mode's row of the table, or nothing for text modes and modes the layer does not know.
std::optional<ModeInfo> findMode(int mode);

// Modes below 4 and mode 7: setting one leaves graphics.
bool isTextMode(int mode);

// The pixel value a colour number gives in the mode: the colour bits the mode keeps; on
// the two-colour modes every colour but 0 lights the pixel.
int pixelValue(ColourKind colours, int colour);

// Planar driver for modes 13 to 19.
void selectEgaVgaDriver(GraphicsState& state);
// Driver for modes 4 to 6.
void selectCgaDriver(GraphicsState& state);
// Hercules driver; level 0 (text only), 1 (graphics allowed) or 2 (graphics and the second
// page allowed) writes 0, 1 or 3 to the configuration port; other levels are taken as 0.
void selectHerculesDriver(GraphicsState& state, int level);

// Sets the mode: a text mode leaves graphics (BIOS mode, column count, a blank text screen);
// a graphics mode of the table gets a pixel array of its extent cleared to 0 and its palette.
// `select` is the foreground colour on mode 6 (7 when 0) and the palette 0..3 on modes 4 and
// 5; `background` becomes colour 0 on modes 4, 5 and 13 to 19. Returns 0; a mode that is
// neither a text mode nor in the table changes nothing and returns −1.
int setMode(GraphicsState& state, platform::VideoMemory& video, int mode, int select,
            int background);

// The layer's current mode, or the video BIOS mode when none was set.
int currentMode(const GraphicsState& state, const platform::VideoMemory& video);

// Fills the whole extent of the current mode and forgets the texts drawn; −1 when the
// current mode is not in the table.
int clearScreen(GraphicsState& state, platform::VideoMemory& video, int colour);

}  // namespace gfx
