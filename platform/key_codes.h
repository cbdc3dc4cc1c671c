// The codes of the PC keys as every console delivers them (see Key in console.h): scan codes of
// the keys without a character, and character codes of the ordinary keys. Every program and
// backend names a key by these, never by its number.
#pragma once

namespace platform::keys {

// Extended keys (scan codes).
enum ScanCode : int {
    kCtrlBreak = 3,  // Ctrl-C and Ctrl-Break
    kShiftTab = 15,
    kF1 = 59,
    kF2 = 60,
    kF3 = 61,
    kF4 = 62,
    kF5 = 63,
    kF6 = 64,
    kF7 = 65,
    kF8 = 66,
    kF9 = 67,
    kF10 = 68,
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
    kCtrlTab = 148,
};

// Ordinary keys (character codes).
enum CharCode : int {
    kCtrlC = 3,
    kCtrlD = 4,
    kBackspace = 8,
    kTab = 9,
    kCtrlEnter = 10,
    kCtrlK = 11,
    kEnter = 13,
    kEsc = 27,
    kSpace = 32,
    kPlus = 43,
    kCtrlBackspace = 127,
};

}  // namespace platform::keys
