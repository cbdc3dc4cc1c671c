// The graphics layer's state: one instance, owned by the program's main and handed to every
// operation together with the display memory it draws into.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/console_font.h"

namespace gfx {

// The driver family chosen before a mode is set: which adapter's display memory the
// program believes it writes.
enum class Driver { kNone, kEgaVga, kCga, kHercules };

// A font in a slot: its glyphs as code page 437 cells, and the name it was loaded by.
struct Font {
    std::string name;
    platform::BitmapFont glyphs;
};

constexpr int kFontSlots = 8;

// Right and bottom are inclusive, as everywhere in the layer.
struct ClipRectangle {
    bool enabled = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// World coordinates: the world rectangle (worldLeft, worldTop)–(worldRight, worldBottom) maps
// linearly onto the pixel rectangle (left, top)–(right, bottom).
struct WorldCoordinates {
    bool enabled = false;
    int worldLeft = 0, worldTop = 0, worldRight = 1, worldBottom = 1;
    int left = 0, top = 0, right = 1, bottom = 1;
};

struct GraphicsState {
    int mode = 0;  // the last mode set; 0 until one is
    Driver driver = Driver::kNone;
    int herculesConfiguration = 0;  // the value last written to the adapter's port 0x3BF
    int x = 0, y = 0;               // the current position, in pixels
    std::array<std::optional<Font>, kFontSlots> fonts;
    ClipRectangle clip;
    WorldCoordinates world;
    int fillSpacing = 1;  // every n-th row of a fill is drawn
};

}  // namespace gfx
