// The keyboard, the speaker and the timed wait.
#pragma once

#include "platform/console.h"

namespace tui {

// Waits for a key: 0 with the character code of an ordinary key, 1 with the scan code of a
// key without a character. Ctrl-C and Ctrl-Break both come back as 1 with code 3.
int readKey(platform::Console& console, int& code);

// 1 when a key is waiting (it stays waiting), else 0.
int keyWaiting(platform::Console& console);

// −1 when no key is waiting, else readKey's result.
int pollKey(platform::Console& console, int& code);

// Takes and drops keys while any are waiting. Returns 0.
int flushKeys(platform::Console& console);

// 1 when a key was waiting and it was Esc; the waiting key is taken either way. Else 0.
int escapePressed(platform::Console& console);

// The speaker and the error sound are objects rather than functions, so that an unqualified
// call in the text layer does not also find the console's own tone and beep.
struct ToneOperation {
    // The speaker at `frequency` Hz (0: silent) for `ticks` timer ticks. Returns 0.
    int operator()(platform::Console& console, int frequency, int ticks) const;
};
struct BeepOperation {
    // The error sound: tone (500, 4), counted in the video memory's beeps. Returns 0.
    int operator()(platform::Console& console) const;
};
inline constexpr ToneOperation tone{};
inline constexpr BeepOperation beep{};

// Waits the given time or until a key is waiting (the key stays). −1, −2, −3, −4 without
// waiting for hours outside 0..23, minutes 0..59, seconds 0..59 or hundredths 0..99; else 0.
int waitOrKey(platform::Console& console, int hours, int minutes, int seconds, int hundredths);

}  // namespace tui
