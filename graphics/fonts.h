// The eight font slots: loading the machine's ROM and adapter fonts or a font file, and
// freeing a slot.
#pragma once

#include <string_view>

#include "graphics/graphics_state.h"

namespace gfx {

// The codes of a failed load (the file parsers' own codes follow the layer's).
enum FontError : int {
    kBadSlot = -1,          // the slot number is not 0..7
    kSlotInUse = -2,        // the slot already holds a font (it is kept)
    kCannotOpen = -3,       // the font file (or the machine's console font) cannot be opened
    kUnknownEnding = -4,    // the file name has none of the known endings
    kNotAFont = -5,         // the file's contents are no font of the kind its ending names
    kKindNotSupported = -6  // a known kind of font file that this layer does not read
};

// Fills `slot` with the font `name`. "IBMROM" (8 × 8, the lower 128 codes), "EGA8X8",
// "EGA8X14" and "VGA8X16", in any case, are the machine's console fonts of that cell height.
// Any other name is a font file (a DOS path): it is opened, and the last letters of its
// name in upper case select the kind: PSF (a console font) is read; FY, FYI, SET, ESI and
// GEN are known but not read. Returns 0 or a FontError; the reason for a font that cannot
// be found or read is written on standard error.
int loadFont(GraphicsState& state, int slot, std::string_view name);

// Empties `slot`: 0, −1 when the slot number is not 0..7, −2 when the slot is empty.
int freeFont(GraphicsState& state, int slot);

}  // namespace gfx
