#include "platform/window/pc_keys.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

constexpr auto& ord = ordinaryKey;
constexpr auto& ext = extendedKey;
// The BIOS never hands out an ordinary character 0 (it comes as an extended code), so that
// pair can stand for "no key" inside the tables.
constexpr Key kNone = ord(0);

// A key of the typewriter block: its unshifted and US-shifted characters, the scan code of
// its position (Alt gives that), and what Ctrl gives.
struct TypewriterKey {
    char plain, shifted;
    int scan;
    Key ctrl;
};

constexpr TypewriterKey kTypewriter[] = {
    {'1', '!', 2, kNone},     {'2', '@', 3, ext(3)},   {'3', '#', 4, kNone},
    {'4', '$', 5, kNone},     {'5', '%', 6, kNone},    {'6', '^', 7, ord(30)},
    {'7', '&', 8, kNone},     {'8', '*', 9, kNone},    {'9', '(', 10, kNone},
    {'0', ')', 11, kNone},    {'-', '_', 12, ord(31)}, {'=', '+', 13, kNone},
    {'q', 'Q', 16, ord(17)},  {'w', 'W', 17, ord(23)}, {'e', 'E', 18, ord(5)},
    {'r', 'R', 19, ord(18)},  {'t', 'T', 20, ord(20)}, {'y', 'Y', 21, ord(25)},
    {'u', 'U', 22, ord(21)},  {'i', 'I', 23, ord(9)},  {'o', 'O', 24, ord(15)},
    {'p', 'P', 25, ord(16)},  {'[', '{', 26, ord(27)}, {']', '}', 27, ord(29)},
    {'a', 'A', 30, ord(1)},   {'s', 'S', 31, ord(19)}, {'d', 'D', 32, ord(4)},
    {'f', 'F', 33, ord(6)},   {'g', 'G', 34, ord(7)},  {'h', 'H', 35, ord(8)},
    {'j', 'J', 36, ord(10)},  {'k', 'K', 37, ord(11)}, {'l', 'L', 38, ord(12)},
    {';', ':', 39, kNone},    {'\'', '"', 40, kNone},  {'`', '~', 41, kNone},
    {'\\', '|', 43, ord(28)}, {'z', 'Z', 44, ord(26)}, {'x', 'X', 45, ord(24)},
    {'c', 'C', 46, ext(3)},   {'v', 'V', 47, ord(22)}, {'b', 'B', 48, ord(2)},
    {'n', 'N', 49, ord(14)},  {'m', 'M', 50, ord(13)}, {',', '<', 51, kNone},
    {'.', '>', 52, kNone},    {'/', '?', 53, kNone},   {' ', ' ', 57, ord(' ')},
};

// Keys without a character of their own, with what each modifier makes of them.
struct NamedKey {
    SDL_Keycode sym;
    Key plain, shift, ctrl, alt;
};

constexpr NamedKey kNamed[] = {
    {SDLK_ESCAPE, ord(27), ord(27), ord(27), ext(1)},
    {SDLK_RETURN, ord(13), ord(13), ord(10), ext(28)},
    {SDLK_BACKSPACE, ord(8), ord(8), ord(127), ext(14)},
    {SDLK_TAB, ord(9), ext(15), ext(148), ext(165)},
    {SDLK_F1, ext(59), ext(84), ext(94), ext(104)},
    {SDLK_F2, ext(60), ext(85), ext(95), ext(105)},
    {SDLK_F3, ext(61), ext(86), ext(96), ext(106)},
    {SDLK_F4, ext(62), ext(87), ext(97), ext(107)},
    {SDLK_F5, ext(63), ext(88), ext(98), ext(108)},
    {SDLK_F6, ext(64), ext(89), ext(99), ext(109)},
    {SDLK_F7, ext(65), ext(90), ext(100), ext(110)},
    {SDLK_F8, ext(66), ext(91), ext(101), ext(111)},
    {SDLK_F9, ext(67), ext(92), ext(102), ext(112)},
    {SDLK_F10, ext(68), ext(93), ext(103), ext(113)},
    {SDLK_F11, ext(133), ext(135), ext(137), ext(139)},
    {SDLK_F12, ext(134), ext(136), ext(138), ext(140)},
    {SDLK_HOME, ext(71), ext(71), ext(119), ext(151)},
    {SDLK_UP, ext(72), ext(72), ext(141), ext(152)},
    {SDLK_PAGEUP, ext(73), ext(73), ext(132), ext(153)},
    {SDLK_LEFT, ext(75), ext(75), ext(115), ext(155)},
    {SDLK_RIGHT, ext(77), ext(77), ext(116), ext(157)},
    {SDLK_END, ext(79), ext(79), ext(117), ext(159)},
    {SDLK_DOWN, ext(80), ext(80), ext(145), ext(154)},
    {SDLK_PAGEDOWN, ext(81), ext(81), ext(118), ext(161)},
    {SDLK_INSERT, ext(82), ext(82), ext(146), ext(162)},
    {SDLK_DELETE, ext(83), ext(83), ext(147), ext(163)},
    // Ctrl+Pause is Ctrl-Break.
    {SDLK_PAUSE, kNone, kNone, ext(3), kNone},
};

// The keypad, found by position: with NumLock on (or Shift with it off) a digit key types
// its digit; otherwise it is the cursor key printed on it.
struct KeypadKey {
    SDL_Scancode scancode;
    char digit;  // 0: the same with NumLock on or off
    Key plain, ctrl, alt;
};

constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_7, '7', ext(71), ext(119), kNone},
    {SDL_SCANCODE_KP_8, '8', ext(72), ext(141), kNone},
    {SDL_SCANCODE_KP_9, '9', ext(73), ext(132), kNone},
    {SDL_SCANCODE_KP_4, '4', ext(75), ext(115), kNone},
    {SDL_SCANCODE_KP_5, '5', ext(76), ext(143), kNone},
    {SDL_SCANCODE_KP_6, '6', ext(77), ext(116), kNone},
    {SDL_SCANCODE_KP_1, '1', ext(79), ext(117), kNone},
    {SDL_SCANCODE_KP_2, '2', ext(80), ext(145), kNone},
    {SDL_SCANCODE_KP_3, '3', ext(81), ext(118), kNone},
    {SDL_SCANCODE_KP_0, '0', ext(82), ext(146), kNone},
    {SDL_SCANCODE_KP_PERIOD, '.', ext(83), ext(147), kNone},
    {SDL_SCANCODE_KP_ENTER, 0, ord(13), ord(10), ext(166)},
    {SDL_SCANCODE_KP_PLUS, 0, ord('+'), ext(144), ext(78)},
    {SDL_SCANCODE_KP_MINUS, 0, ord('-'), ext(142), ext(74)},
    {SDL_SCANCODE_KP_MULTIPLY, 0, ord('*'), ext(150), ext(55)},
    {SDL_SCANCODE_KP_DIVIDE, 0, ord('/'), ext(149), ext(164)},
};

std::optional<Key> present(Key key) {
    if (key == kNone) return std::nullopt;
    return key;
}

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

std::optional<Key> pcKeyFor(const SDL_Keysym& keysym) {
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    const bool capsLock = (keysym.mod & KMOD_CAPS) != 0;
    const bool numLock = (keysym.mod & KMOD_NUM) != 0;
    // The BIOS has no codes for Ctrl+Alt combinations other than the reboot it performs.
    if (ctrl && alt) return std::nullopt;

    auto pad = std::find_if(std::begin(kKeypad), std::end(kKeypad),
                            [&](const KeypadKey& k) { return k.scancode == keysym.scancode; });
    if (pad != std::end(kKeypad)) {
        if (alt) return present(pad->alt);
        if (ctrl) return present(pad->ctrl);
        if (pad->digit != 0 && numLock != shift) return ord(pad->digit);
        return present(pad->plain);
    }

    auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                              [&](const NamedKey& k) { return k.sym == keysym.sym; });
    if (named != std::end(kNamed)) {
        if (alt) return present(named->alt);
        if (ctrl) return present(named->ctrl);
        return present(shift ? named->shift : named->plain);
    }

    auto typed = std::find_if(std::begin(kTypewriter), std::end(kTypewriter),
                              [&](const TypewriterKey& k) { return k.plain == keysym.sym; });
    if (typed == std::end(kTypewriter)) return std::nullopt;
    if (alt) {
        if (typed->plain == ' ') return ord(' ');
        // Alt with a key of the top row gives 120 … 131 instead of the key's scan code.
        return ext(typed->scan <= 13 ? typed->scan + 118 : typed->scan);
    }
    if (ctrl) return present(typed->ctrl);
    bool upper = isLetter(typed->plain) ? shift != capsLock : shift;
    return ord(upper ? typed->shifted : typed->plain);
}

}  // namespace platform
