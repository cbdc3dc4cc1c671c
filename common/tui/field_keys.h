// The codes of the keys the field editors act on, as readKey gives them: scan codes of keys
// without a character, and character codes of ordinary keys.
#pragma once

namespace tui::keys {

// Extended keys (scan codes).
enum ScanCode : int {
    kF1 = 59,
    kHome = 71,
    kUp = 72,
    kPgUp = 73,
    kLeft = 75,
    kRight = 77,
    kEnd = 79,
    kDown = 80,
    kPgDn = 81,
    kIns = 82,
    kDel = 83,
    kCtrlLeft = 115,
    kCtrlRight = 116,
    kCtrlEnd = 117,
    kCtrlPgDn = 118,
    kCtrlHome = 119,
    kCtrlPgUp = 132,
};

// Ordinary keys (character codes).
enum CharCode : int {
    kCtrlD = 4,
    kBackspace = 8,
    kCtrlEnter = 10,
    kCtrlK = 11,
    kEnter = 13,
    kEsc = 27,
    kPlus = 43,
    kCtrlBackspace = 127,
};

}  // namespace tui::keys
