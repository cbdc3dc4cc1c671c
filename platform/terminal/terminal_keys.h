// Terminal input, bytes to PC keys. A terminal sends characters, control bytes and escape
// sequences; the program wants the keyboard BIOS's (extended flag, code) pairs. This is a pure
// function so that a table of byte strings tests every form a terminal may send.
//
// What a terminal sends, and the PC key it becomes:
//   Enter (CR) 0:13, Tab 0:9, Backspace (DEL or BS) 0:8, Esc alone 0:27, Ctrl+letter 0:1..26,
//   except Ctrl+C, which is extended 3 like Ctrl-Break. Ctrl+J (LF) is 0:10, Ctrl-Enter.
//   Cursor and editing keys in the ANSI, application, rxvt and Linux console forms, with the
//   xterm modifier parameter (ESC [1;5D is Ctrl+Left, extended 115).
//   F1..F10 as ESC O P..S, ESC [11~..21~, ESC [[A..E and ESC [1;mP..S; F11, F12 and Shift, Ctrl
//   and Alt with a function key give the PC's codes for them.
//   The extended key reports switched on at start: ESC [13;5u and ESC [27;5;13~ for
//   Ctrl+Enter (0:10), ESC [127;5u and ESC [27;5;127~ for Ctrl+Backspace (0:127).
//
// Alt stands in for Ctrl where a terminal cannot send the Ctrl combination: Alt+Enter is
// Ctrl-Enter, Alt+Backspace is Ctrl-Backspace, and Alt with a cursor or editing key (Left,
// Right, Home, End, PgUp, PgDn, ...) is Ctrl with that key, whether the terminal marks Alt by
// an ESC prefix or by the modifier parameter. Alt with an ordinary key is no key the system
// uses: as ESC followed by the key it reads as Esc and then the key (the two cannot be told
// apart from Esc typed quickly before the key); in the ESC [ ... u form, where Esc arrives as
// a sequence of its own, it is dropped.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {

struct DecodedKeys {
    std::vector<Key> keys;
    // Bytes turned into keys (or dropped as sequences of no key). The bytes after them begin
    // an unfinished sequence: the caller keeps them and waits briefly for the rest.
    std::size_t consumed = 0;
};

// Decodes `bytes`. With `noMoreBytes` set, the caller has waited and nothing followed, so an
// unfinished sequence is settled: a lone ESC is Esc, and ESC with the start of a sequence is
// Esc followed by its bytes as keys of their own; everything is consumed.
DecodedKeys decodeTerminalKeys(std::string_view bytes, bool noMoreBytes);

}  // namespace platform
