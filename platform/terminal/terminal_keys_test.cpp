/*
 * Feeds byte strings to decodeTerminalKeys and compares the keys and the consumed count with the
 * expected ones. Complete input goes through expectKeys, which decodes each row with noMoreBytes
 * false and then true and wants the same answer. Input that stops inside a sequence has two tests
 * of its own, because there the flag decides between waiting and settling.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

constexpr auto& ord = ordinaryKey;
constexpr auto& ext = extendedKey;

// Key lists are compared as text so that a failure prints readable pairs: ext(115) becomes "
// 1:115".
std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys)
        text += (key.extended ? " 1:" : " 0:") + std::to_string(key.code);
    return text.empty() ? " (none)" : text;
}

struct Case {
    const char* bytes;
    std::vector<Key> keys;
};

// Every sequence is complete, so it decodes the same whether more bytes may follow or not.
void expectKeys(const std::vector<Case>& cases) {
    testing::forEachCase(cases, [](const Case& c) {
        for (bool noMoreBytes : {false, true}) {
            DecodedKeys decoded = decodeTerminalKeys(c.bytes, noMoreBytes);
            EXPECT_EQ(describe(decoded.keys), describe(c.keys))
                << "bytes \"" << c.bytes << "\" noMoreBytes " << noMoreBytes;
            // Where a sequence yields no key, this check tells dropping it from waiting for more,
            // since both give an empty list.
            EXPECT_EQ(decoded.consumed, std::string(c.bytes).size()) << c.bytes;
        }
    });
}

TEST(TerminalKeys, OrdinaryAndControlBytes) {
    expectKeys({
        {"aZ9 ~+", {ord('a'), ord('Z'), ord('9'), ord(' '), ord('~'), ord('+')}},
        {"\r", {ord(13)}},
        {"\n", {ord(10)}},  // Ctrl+J: Ctrl-Enter
        {"\t", {ord(9)}},
        {"\x7f", {ord(8)}},
        {"\x08", {ord(8)}},
        {"\x04\x0b\x01\x1a", {ord(4), ord(11), ord(1), ord(26)}},
        {"\x03", {ext(3)}},  // Ctrl+C never ends the program
    });
    // A table row is a C string and would end at the zero byte, so the length is given here.
    DecodedKeys nul = decodeTerminalKeys(std::string_view("\0", 1), false);
    EXPECT_EQ(describe(nul.keys), describe({ext(3)}));  // Ctrl+@ is scan code 3, as Ctrl-C
}

TEST(TerminalKeys, CursorKeysInEveryForm) {
    expectKeys({
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {ext(71), ext(79), ext(71), ext(79)}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
    });
}

// The modifier parameter is 1 plus a sum of bits, Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl and 6 is
// Ctrl+Shift. So ESC [1;6D still gives 115, while ESC [1;2D stays plain Left, 75.
TEST(TerminalKeys, CtrlWithCursorKeysGivesTheCtrlCodes) {
    expectKeys({
        // xterm's modifier parameter, whatever the terminal description says
        {"\x1b[1;5D\x1b[1;5C", {ext(115), ext(116)}},
        {"\x1b[1;5H\x1b[1;5F", {ext(119), ext(117)}},
        {"\x1b[5;5~\x1b[6;5~", {ext(132), ext(118)}},
        {"\x1b[1;5A\x1b[1;5B", {ext(141), ext(145)}},
        {"\x1b[1;6D", {ext(115)}},                   // Ctrl+Shift
        {"\x1b[1;2D\x1b[1;2H", {ext(75), ext(71)}},  // Shift alone changes nothing
        {"\x1bO5D\x1bO5C", {ext(115), ext(116)}},    // older xterm
        {"\x1bOd\x1bOc", {ext(115), ext(116)}},      // rxvt
        {"\x1b[7^\x1b[8^\x1b[5^\x1b[6^", {ext(119), ext(117), ext(132), ext(118)}},
    });
}

TEST(TerminalKeys, AltStandsInForCtrl) {
    expectKeys({
        {"\x1b[1;3D\x1b[1;3C\x1b[1;3H\x1b[1;3F", {ext(115), ext(116), ext(119), ext(117)}},
        {"\x1b[5;3~\x1b[6;3~", {ext(132), ext(118)}},
        {"\x1b\x1b[D\x1b\x1bOC\x1b\x1b[5~", {ext(115), ext(116), ext(132)}},  // ESC prefix
        {"\x1b\r\x1b\n", {ord(10), ord(10)}},                                 // Alt+Enter
        {"\x1b\x7f\x1b\x08", {ord(127), ord(127)}},                           // Alt+Backspace
    });
}

// F1 is 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt, so Alt is not turned into Ctrl as
// it is for cursor keys. Ctrl+F10 is 94 + 9 = 103. The numbers before ~ skip 16: 15 is F5, 17 is
// F6.
TEST(TerminalKeys, FunctionKeys) {
    expectKeys({
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {ext(64), ext(65), ext(66), ext(67), ext(68)}},
        {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        {"\x1b[P\x1b[1P", {ext(59), ext(59)}},
        {"\x1b[23~\x1b[24~", {ext(133), ext(134)}},
        {"\x1b[1;2P\x1b[1;5P\x1b[1;3P", {ext(84), ext(94), ext(104)}},
        {"\x1b[21;5~\x1bO5P", {ext(103), ext(94)}},
    });
}

// Ctrl with a letter gives the letter's code less 96, so 100 becomes 4; 99 would become 3 but must
// be extended 3, like the raw Ctrl+C byte.
TEST(TerminalKeys, ExtendedKeyReports) {
    expectKeys({
        {"\x1b[13;5u\x1b[27;5;13~", {ord(10), ord(10)}},      // Ctrl+Enter
        {"\x1b[127;5u\x1b[27;5;127~", {ord(127), ord(127)}},  // Ctrl+Backspace
        {"\x1b[13u\x1b[13;2u\x1b[127u", {ord(13), ord(13), ord(8)}},
        {"\x1b[13;3u\x1b[127;3u", {ord(10), ord(127)}},  // Alt stands in for Ctrl
        {"\x1b[27u", {ord(27)}},
        {"\x1b[100;5u\x1b[107;5u\x1b[99;5u", {ord(4), ord(11), ext(3)}},
        {"\x1b[97;3u", {}},           // Alt with a letter is no key
        {"\x1b[97:65;6u", {ord(1)}},  // alternate key sub-field
        {"\x1b[9;2u\x1b[Z\x1b[9;5u", {ext(15), ext(15), ext(148)}},
        {"\x1b[233u", {ord(0x82)}},  // é
    });
}

// The a after ESC [99~ shows that decoding goes on right behind a dropped sequence.
TEST(TerminalKeys, SequencesOfNoKeyAreDropped) {
    expectKeys({
        {"\x1b[?1;2c", {}},  // a terminal's report
        {"\x1b[>0;276;0c", {}},
        {"\x1b[I\x1b[O", {}},  // focus in and out
        {"\x1b[99~a", {ord('a')}},
        {"\x1b[1 q", {}},  // with an intermediate byte
    });
}

TEST(TerminalKeys, Utf8TypedCharactersBecomeCodePage437) {
    expectKeys({
        {"\xc3\xa9\xc3\x84", {ord(0x82), ord(0x8e)}},  // é Ä
        {"\xe2\x94\x80", {ord(0xc4)}},                 // ─
        {"\xe2\x82\xac", {}},                          // € has no PC character
        {"\xe2\x98\xba", {}},                          // ☺ would be Ctrl+A: not typed
        {"\xff\x80", {}},
    });
}

TEST(TerminalKeys, UnfinishedSequenceWaitsForItsRest) {
    for (const char* start :
         {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b\x1b", "\x1b\x1b[", "\x1b[[", "\xe2\x94"}) {
        // The x is a complete key and must be delivered at once; consumed stays at 1 so that the
        // caller keeps the rest.
        std::string bytes = std::string("x") + start;
        DecodedKeys decoded = decodeTerminalKeys(bytes, false);
        EXPECT_EQ(describe(decoded.keys), describe({ord('x')})) << start;
        EXPECT_EQ(decoded.consumed, 1u) << start;
    }
    // The rest, arriving later, completes the key.
    std::string bytes = "\x1b[1;5";
    // The caller joins the kept bytes and the new one, and the sequence is decoded again from its
    // ESC.
    bytes += "D";
    EXPECT_EQ(describe(decodeTerminalKeys(bytes, false).keys), describe({ext(115)}));
}

TEST(TerminalKeys, UnfinishedSequenceSettlesWhenNothingFollows) {
    struct Settle {
        const char* bytes;
        std::vector<Key> keys;
    };
    // The ESC forms give one key per byte, whereas a cut-off UTF-8 character gives none, yet its
    // two bytes still count as consumed.
    const Settle cases[] = {
        {"\x1b", {ord(27)}},
        {"\x1b\x1b", {ord(27), ord(27)}},  // Esc twice, quickly
        {"\x1b[", {ord(27), ord('[')}},    // Alt+[ reads as Esc then [
        {"\x1bO", {ord(27), ord('O')}},
        {"\x1b\x1b[", {ord(27), ord(27), ord('[')}},
        {"\xe2\x94", {}},
    };
    testing::forEachCase(cases, [](const Settle& c) {
        DecodedKeys decoded = decodeTerminalKeys(c.bytes, true);
        EXPECT_EQ(describe(decoded.keys), describe(c.keys)) << c.bytes;
        EXPECT_EQ(decoded.consumed, std::string(c.bytes).size()) << c.bytes;
    });
}

// Only the ESC directly before a cursor sequence acts as Alt: in the last row the first is Esc and
// the second turns Left into 115.
TEST(TerminalKeys, EscBeforeAnOrdinaryKeyIsEscThenTheKey) {
    expectKeys({
        {"\x1bx", {ord(27), ord('x')}},
        {"\x1b\x1bx", {ord(27), ord(27), ord('x')}},
        {"\x1b\x1b\x1b[D", {ord(27), ext(115)}},
    });
}

// The begun sequence is dropped, but the byte that broke it off is read afresh: CR is still Enter,
// and the second ESC starts a plain Left, 75, not 115.
TEST(TerminalKeys, ByteThatCannotEndASequenceBreaksItOff) {
    expectKeys({
        {"\x1b[1;\r", {ord(13)}},
        {"\x1bO\x1b[D", {ext(75)}},
    });
}

}  // namespace
}  // namespace platform
