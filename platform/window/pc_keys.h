// The window's keyboard turned into the one PC key form, as the keyboard BIOS of an enhanced
// keyboard reports each key with the US layout.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <optional>

#include "platform/console.h"

namespace platform {

// The PC key a key press gives, or nothing for keys and combinations the PC has no code for
// (a lone Shift, Ctrl+Alt+letter …). Letters follow the window system's layout; the shifted
// characters of the other printable keys are those of the US layout.
std::optional<Key> pcKeyFor(const SDL_Keysym& keysym);

}  // namespace platform
