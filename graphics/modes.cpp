/*
 * Holds the table of graphics modes and moves the display memory between text and graphics.
 * setMode records the number in both the layer's state and the video memory, then sets up the
 * pixel array and palette to match. Later operations ask currentMode for the number and findMode
 * for its extent and colour kind. Selecting a driver only stores the choice in the state; setMode
 * does not consult it.
 */
#include "graphics/modes.h"

#include <algorithm>
#include <array>

#include "graphics/palettes.h"

namespace gfx {

namespace {

// The modes the layer knows. Modes beyond the PC's own adapters (25, 30 to 32, 40, 64 to 66,
// 80) are drawn as 16-colour screens of their extent.
constexpr std::array<ModeInfo, 20> kModes = {{
    {4, 319, 199, ColourKind::kCga4},   {5, 319, 199, ColourKind::kCga4},
    {6, 639, 199, ColourKind::kCga2},   {13, 319, 199, ColourKind::kPc16},
    {14, 639, 199, ColourKind::kPc16},  {15, 639, 349, ColourKind::kEgaMono},
    {16, 639, 349, ColourKind::kPc16},  {17, 639, 479, ColourKind::kMono2},
    {18, 639, 479, ColourKind::kPc16},  {19, 319, 199, ColourKind::kVga256},
    {20, 719, 347, ColourKind::kMono2}, {25, 639, 479, ColourKind::kPc16},
    {30, 319, 199, ColourKind::kPc16},  {31, 639, 199, ColourKind::kPc16},
    {32, 639, 399, ColourKind::kPc16},  {40, 639, 479, ColourKind::kPc16},
    {64, 639, 399, ColourKind::kPc16},  {65, 639, 199, ColourKind::kPc16},
    {66, 639, 399, ColourKind::kPc16},  {80, 639, 479, ColourKind::kPc16},
}};

// The EGA/VGA modes whose palette register 0 the background colour is written to; on the
// CGA four-colour modes the colour select register does the same.
bool backgroundApplies(int mode) {
    // Modes 25 and up get false although they are 16-colour modes like 13; setMode passes the
    // answer on to modePalette.
    return (mode >= 13 && mode <= 19) || mode == 4 || mode == 5;
}

// Expects a number that isTextMode has accepted. Modes 0 and 1 have 40 columns. The pixel array is
// emptied along with the graphics flag and extent, so no stale picture remains; the palette is
// left as it was.
void enterTextMode(platform::VideoMemory& video, int mode) {
    video.mode = mode;
    video.columns = mode <= 1 ? 40 : platform::kTextColumns;
    video.graphics = false;
    video.width = video.height = 0;
    video.pixels.clear();
    video.textTrace.clear();
    // The BIOS clears the screen of a text mode it sets.
    video.text.fill(platform::TextCell{});
    video.cursorRow = video.cursorCol = 0;
}

}  // namespace

std::optional<ModeInfo> findMode(int mode) {
    auto it = std::find_if(kModes.begin(), kModes.end(),
                           [mode](const ModeInfo& m) { return m.mode == mode; });
    if (it == kModes.end()) return std::nullopt;
    return *it;
}

bool isTextMode(int mode) {
    return (mode >= 0 && mode < 4) || mode == 7;
}

// Colour 4 becomes 0 on a four-colour mode, where two bits are kept, but 1 on a two-colour mode,
// which tests for non-zero instead of masking.
int pixelValue(ColourKind colours, int colour) {
    switch (colours) {
        case ColourKind::kCga4:
            return colour & 3;
        case ColourKind::kCga2:
        case ColourKind::kMono2:
            return colour != 0 ? 1 : 0;
        case ColourKind::kVga256:
            return colour & 255;
        case ColourKind::kPc16:
        case ColourKind::kEgaMono:
            break;
    }
    return colour & 15;
}

void selectEgaVgaDriver(GraphicsState& state) {
    state.driver = Driver::kEgaVga;
}

void selectCgaDriver(GraphicsState& state) {
    state.driver = Driver::kCga;
}

void selectHerculesDriver(GraphicsState& state, int level) {
    static constexpr std::array<int, 3> kConfiguration = {0, 1, 3};
    state.driver = Driver::kHercules;
    // The range test guards the table index: level 2 gives 3, while -1 or 5 gives 0.
    state.herculesConfiguration =
        level >= 0 && level <= 2 ? kConfiguration[static_cast<std::size_t>(level)] : 0;
}

int setMode(GraphicsState& state, platform::VideoMemory& video, int mode, int select,
            int background) {
    // Text modes are handled first because the table lookup below would reject them.
    if (isTextMode(mode)) {
        state.mode = mode;
        enterTextMode(video, mode);
        return 0;
    }
    std::optional<ModeInfo> info = findMode(mode);
    // Nothing has been changed so far, so an unknown mode leaves the old screen intact.
    if (!info) return -1;
    state.mode = mode;
    video.mode = mode;
    // The right edge is inclusive: 319 means 320 pixels and 40 columns.
    video.columns = info->right < 320 ? 40 : platform::kTextColumns;
    video.graphics = true;
    video.width = info->right + 1;
    video.height = info->bottom + 1;
    // A pixel takes one byte whatever the mode's depth, so mode 4 gets 320 * 200 = 64000 bytes.
    // Assigning also wipes the old picture when the size stays the same.
    video.pixels.assign(static_cast<std::size_t>(video.width * video.height), 0);
    video.palette = modePalette(info->colours, select, background, backgroundApplies(mode));
    video.textTrace.clear();
    return 0;
}

int currentMode(const GraphicsState& state, const platform::VideoMemory& video) {
    // Text mode 0 also stores 0 in the state, but setMode has then put 0 in the video memory too,
    // so the answer is the same.
    return state.mode != 0 ? state.mode : video.mode;
}

int clearScreen(GraphicsState& state, platform::VideoMemory& video, int colour) {
    std::optional<ModeInfo> info = findMode(currentMode(state, video));
    if (!info) return -1;
    auto value = static_cast<std::uint8_t>(pixelValue(info->colours, colour));
    // The extent of the mode, within the pixel array there is.
    int w = std::min(info->right + 1, video.width);
    int h = std::min(info->bottom + 1, video.height);
    // When the array does not match the stated extent, the fill is skipped, yet the text trace is
    // still cleared and 0 returned.
    if (video.pixels.size() == static_cast<std::size_t>(video.width * video.height)) {
        for (int y = 0; y < h; ++y) {
            auto row = video.pixels.begin() + y * video.width;
            std::fill(row, row + w, value);
        }
    }
    video.textTrace.clear();
    return 0;
}

}  // namespace gfx
