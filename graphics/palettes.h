// The colours the pixel values of each kind of mode show as.
#pragma once

#include <array>

#include "graphics/modes.h"
#include "platform/video.h"

namespace gfx {

using Palette = std::array<platform::Rgb, 256>;

// The four palettes of the CGA four-colour modes, as PC colour numbers of pixel values 1..3:
// 0 green, red, brown; 1 cyan, magenta, light grey; 2 and 3 the same in their bright forms.
extern const std::array<std::array<int, 3>, 4> kCgaPalettes;

// The palette a mode starts with. `select` picks the CGA palette (modes 4 and 5, taken
// modulo 4) or the foreground of mode 6 (7 when 0); `background` is a colour number of the
// mode that pixel value 0 shows as, where `backgroundApplies`.
Palette modePalette(ColourKind colours, int select, int background, bool backgroundApplies);

}  // namespace gfx
