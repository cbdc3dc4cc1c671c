/*
 * Turns the console backend's key and wait calls into small integer results. Every key is taken
 * through readKey, so the merging of Ctrl-C and Ctrl-Break holds for polling, flushing and the Esc
 * check alike. Those three look with keyWaiting first and so do not block on an empty queue.
 */
#include "common/tui/keyboard.h"

#include "platform/key_codes.h"

namespace tui {

namespace {

using platform::keys::kCtrlC;

}  // namespace

int readKey(platform::Console& console, int& code) {
    platform::Key key = console.backend->readKey(console.video);
    // Ctrl-C yields character 3 and Ctrl-Break nothing at all; the editors see both as one key.
    if ((!key.extended && key.code == kCtrlC) || (key.extended && key.code == 0)) {
        code = kCtrlC;
        return 1;
    }
    code = key.code;
    return key.extended ? 1 : 0;
}

int keyWaiting(platform::Console& console) {
    return console.backend->keyWaiting(console.video) ? 1 : 0;
}

// `code` is left unchanged when no key is waiting.
int pollKey(platform::Console& console, int& code) {
    if (!keyWaiting(console)) return -1;
    return readKey(console, code);
}

int flushKeys(platform::Console& console) {
    int code = 0;
    while (keyWaiting(console))
        readKey(console, code);
    return 0;
}

int escapePressed(platform::Console& console) {
    int code = 0;
    // The result 0 restricts this to ordinary keys: an extended key with code 27 gives 1 and is
    // not Esc.
    return pollKey(console, code) == 0 && code == platform::keys::kEsc ? 1 : 0;
}

int ToneOperation::operator()(platform::Console& console, int frequency, int ticks) const {
    // Unqualified, `tone` would name this namespace's object and call this operator again.
    platform::tone(console, frequency, ticks);
    return 0;
}

int BeepOperation::operator()(platform::Console& console) const {
    platform::beep(console);
    return 0;
}

int waitOrKey(platform::Console& console, int hours, int minutes, int seconds, int hundredths) {
    if (hours < 0 || hours > 23) return -1;
    if (minutes < 0 || minutes > 59) return -2;
    if (seconds < 0 || seconds > 59) return -3;
    if (hundredths < 0 || hundredths > 99) return -4;
    double total = hours * 3600.0 + minutes * 60.0 + seconds + hundredths / 100.0;
    console.backend->wait(console.video, total, true);
    return 0;
}

}  // namespace tui
