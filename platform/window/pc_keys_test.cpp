/*
 * Checks pcKeyFor with tables of single key presses, each row holding the key it must give or
 * nullopt for none. expectAll builds an SDL_Keysym from each row through keysymOf, calls pcKeyFor
 * and compares the two results. The keysyms are made by hand, so no window and no started SDL are
 * needed. The rows also pin down the order in which pcKeyFor asks its questions: Ctrl+Alt first,
 * then the keypad by position, the named keys, and last the typewriter block.
 */
#include "platform/window/pc_keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr auto& ord = ordinaryKey;
constexpr auto& ext = extendedKey;

// The keycode and the scan code are separate because pcKeyFor finds keypad keys by scancode and
// all others by sym. A row may let them disagree, as "KP7 as Home" does.
struct Press {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // KMOD bits joined with |, as one press may hold Shift while CapsLock is on.
    std::uint16_t mod;
    std::optional<Key> expected;
};

// The braces zero the fields a row does not give; pcKeyFor reads just the three set here.
SDL_Keysym keysymOf(const Press& press) {
    SDL_Keysym keysym{};
    keysym.sym = press.sym;
    keysym.scancode = press.scancode;
    keysym.mod = press.mod;
    return keysym;
}

void expectAll(std::initializer_list<Press> presses) {
    for (const Press& press : presses) {
        std::optional<Key> got = pcKeyFor(keysymOf(press));
        // Stops the list at the first row where one side has a key and the other has none, so the
        // rows after it go unchecked. This also guards the reads of press.expected below.
        ASSERT_EQ(got.has_value(), press.expected.has_value()) << press.what;
        if (got) {
            // Both halves count, as the same number can mean two keys: ext(30) is Alt-A, but
            // ord(30) is Ctrl-6.
            EXPECT_EQ(got->extended, press.expected->extended) << press.what;
            EXPECT_EQ(got->code, press.expected->code) << press.what;
        }
    }
}

// Matches no keypad row, so the lookup goes on to the keycode.
constexpr SDL_Scancode kAny = SDL_SCANCODE_UNKNOWN;

// Ctrl-C and Ctrl-Break reach the same ext(3) by different tables, the typewriter block and the
// named keys. Shift+Left equals Left because the named table repeats the plain code in its shift
// column. Rows use the left or the right Ctrl, since pcKeyFor tests a mask that covers both.
TEST(PcKeys, TheKeysTheEditorsActOn) {
    expectAll({
        {"Ctrl-C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, ext(3)},
        {"Ctrl-Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_RCTRL, ext(3)},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(59)},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ext(68)},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ext(71)},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(72)},
        {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ext(73)},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ext(75)},
        {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, ext(75)},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, ext(77)},
        {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ext(79)},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ext(80)},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ext(81)},
        {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, ext(82)},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(83)},
        {"Ctrl-Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, ext(115)},
        {"Ctrl-Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, ext(116)},
        {"Ctrl-End", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, ext(117)},
        {"Ctrl-PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, ext(118)},
        {"Ctrl-Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LCTRL, ext(119)},
        {"Ctrl-PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, ext(132)},
        {"Ctrl-D", SDLK_d, SDL_SCANCODE_D, KMOD_LCTRL, ord(4)},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, ord(8)},
        {"Ctrl-Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, ord(10)},
        {"Ctrl-K", SDLK_k, SDL_SCANCODE_K, KMOD_RCTRL, ord(11)},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, ord(13)},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, ord(27)},
        {"+", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, ord('+')},
        {"Ctrl-Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, ord(127)},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, ord(9)},
        {"Shift-Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ext(15)},
    });
}

// For letters Shift and CapsLock cancel out: upper case needs shift != capsLock, so both together
// give 'a' again. Other keys look at Shift alone, which is why CapsLock leaves '1' as it is.
TEST(PcKeys, PrintableCharactersAsTheUsLayoutTypesThem) {
    expectAll({
        {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, ord('a')},
        {"Shift a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, ord('A')},
        {"CapsLock a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, ord('A')},
        {"CapsLock Shift a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, ord('a')},
        {"CapsLock 1", SDLK_1, SDL_SCANCODE_1, KMOD_CAPS, ord('1')},
        {"Shift 1", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, ord('!')},
        {"Shift 2", SDLK_2, SDL_SCANCODE_2, KMOD_LSHIFT, ord('@')},
        {"Shift '", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, ord('"')},
        {"Shift `", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_LSHIFT, ord('~')},
        {"Shift \\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_LSHIFT, ord('|')},
        {"Shift /", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT, ord('?')},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, ord(' ')},
        // The letter comes from the layout's keycode, wherever the key sits.
        {"z on a German board", SDLK_z, SDL_SCANCODE_Y, KMOD_NONE, ord('z')},
        {"NumLock leaves letters alone", SDLK_q, SDL_SCANCODE_Q, KMOD_NUM, ord('q')},
    });
}

// Alt gives the scan code, 30 for A, except in the top row, where 118 is added: 2 becomes 120 for
// Alt-1 and 13 becomes 131 for Alt-=. Ctrl is tested before Shift, so Ctrl-Shift-Z is still 26.
// Nothing comes back for three reasons: Ctrl+Alt is turned away before any table, Ctrl-1 and a
// lone Pause are found but hold kNone, and 0xE9 is in no table.
TEST(PcKeys, ControlAndAltCombinations) {
    expectAll({
        {"Ctrl-A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, ord(1)},
        {"Ctrl-Shift-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, ord(26)},
        {"Ctrl-[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, ord(27)},
        {"Ctrl-2 (NUL)", SDLK_2, SDL_SCANCODE_2, KMOD_LCTRL, ext(3)},
        {"Ctrl-1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, std::nullopt},
        {"Alt-A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, ext(30)},
        {"Alt-M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ext(50)},
        {"Alt-1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(120)},
        {"Alt-=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, ext(131)},
        {"Alt-F4", SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, ext(107)},
        {"Shift-F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, ext(84)},
        {"Ctrl-F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, ext(103)},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, ext(134)},
        {"Ctrl-Alt-A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, std::nullopt},
        {"Pause alone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, std::nullopt},
        {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {"a key the PC lacks", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, KMOD_NONE, std::nullopt},
        {"a character the PC lacks", 0xE9, kAny, KMOD_NONE, std::nullopt},
    });
}

// A digit is typed when NumLock and Shift differ: neither or both give ext(71) for KP7, either one
// alone gives '7'. Ctrl is decided earlier, so NumLock does not change Ctrl with KP4. The last row
// needs the scancode search to come first; by keycode it would be found as Home and give ext(71).
TEST(PcKeys, KeypadFollowsNumLockAndShift) {
    expectAll({
        {"KP7", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, ext(71)},
        {"KP7 NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, ord('7')},
        {"KP7 NumLock Shift", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, ext(71)},
        {"KP7 Shift", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_LSHIFT, ord('7')},
        {"KP1 Ctrl", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_LCTRL, ext(117)},
        {"KP4 Ctrl NumLock", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL | KMOD_NUM, ext(115)},
        {"KP0", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, ext(82)},
        {"KP.", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, ext(83)},
        {"KP. NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, ord('.')},
        {"KP Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, ord(13)},
        {"Ctrl KP Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LCTRL, ord(10)},
        {"KP+", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, ord('+')},
        {"KP- NumLock", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, ord('-')},
        // The window system may already have turned the key into its cursor meaning.
        {"KP7 as Home", SDLK_HOME, SDL_SCANCODE_KP_7, KMOD_NUM, ord('7')},
    });
}

}  // namespace
}  // namespace platform
