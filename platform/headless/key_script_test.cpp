/*
 * Feeds script texts to the parser and compares the whole list of steps, or the reported line for
 * faulty ones. The two helpers build the expected steps, and the equality of ScriptItem compares
 * both the key and the snapshot name, so a key mistaken for a snapshot fails too.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

// The empty name is what marks the step as a key.
ScriptItem key(bool extended, std::uint8_t code) {
    return {{extended, code}, ""};
}
// A snapshot step carries a default Key, just as the parser leaves it.
ScriptItem snap(const char* name) {
    return {{}, name};
}

TEST(KeyScript, NamedKeysHaveTheirPcCodes) {
    struct Row {
        const char* name;
        bool extended;
        int code;
    };
    const Row rows[] = {
        {"Enter", false, 13},   {"Esc", false, 27},    {"BS", false, 8},
        {"Tab", false, 9},      {"Space", false, 32},  {"lt", false, '<'},
        {"C-Enter", false, 10}, {"C-BS", false, 127},  {"C-A", false, 1},
        {"C-C", false, 3},      {"C-Z", false, 26},    {"F1", true, 59},
        {"F10", true, 68},      {"Up", true, 72},      {"Down", true, 80},
        {"Left", true, 75},     {"Right", true, 77},   {"Home", true, 71},
        {"End", true, 79},      {"PgUp", true, 73},    {"PgDn", true, 81},
        {"Ins", true, 82},      {"Del", true, 83},     {"C-Left", true, 115},
        {"C-Right", true, 116}, {"C-Home", true, 119}, {"C-End", true, 117},
        {"C-PgUp", true, 132},  {"C-PgDn", true, 118},
    };
    // The name doubles as the label of the case, and each one is parsed alone in brackets, so
    // exactly one step must come back.
    testing::forEachCase(rows, &Row::name, [](const Row& r) {
        KeyScript script = parseKeyScript(std::string("<") + r.name + ">");
        ASSERT_EQ(script.errorLine, 0) << script.error;
        ASSERT_EQ(script.items.size(), 1u);
        EXPECT_EQ(script.items[0], key(r.extended, static_cast<std::uint8_t>(r.code)));
    });
}

TEST(KeyScript, CharactersAreTypedInCodePage437AndLineEndsIgnored) {
    // A ">" outside brackets is an ordinary character. é maps to 0x82 and ½ to 0xAB, and F5 is 63,
    // four after F1's 59.
    KeyScript script = parseKeyScript("a é\r\n>½<F5>\n");
    ASSERT_EQ(script.errorLine, 0) << script.error;
    EXPECT_EQ(script.items,
              (std::vector<ScriptItem>{key(false, 'a'), key(false, ' '), key(false, 0x82),
                                       key(false, '>'), key(false, 0xAB), key(true, 63)}));
}

TEST(KeyScript, SnapshotsAreNumberedInOrderOrNamed) {
    // The named snapshot in the middle does not use up a number, so the last one is 002 and not
    // 003.
    KeyScript script = parseKeyScript("<snap>x<snap:after-x_1><snap>");
    ASSERT_EQ(script.errorLine, 0) << script.error;
    EXPECT_EQ(script.items, (std::vector<ScriptItem>{snap("001"), key(false, 'x'),
                                                     snap("after-x_1"), snap("002")}));
}

TEST(KeyScript, FaultsNameTheirLine) {
    struct Row {
        const char* text;
        int line;
    };
    const Row rows[] = {
        {"ab\n<Foo>", 2}, {"<enter>", 1},        {"a\n\nb<Esc\n>", 3}, {"abc<", 1},
        {"<snap:>", 1},   {"x\n<snap:../x>", 2}, {"<snap:a b>", 1},    {"\t", 1},
        {"ok\n\xFF", 2},  {"\xE2\x82", 1},       {"<C-a>", 1},         {"\xE4\xB8\x80", 1},
    };
    testing::forEachCase(rows, &Row::text, [](const Row& r) {
        KeyScript script = parseKeyScript(r.text);
        EXPECT_EQ(script.errorLine, r.line);
        EXPECT_FALSE(script.error.empty());
        // Holds even where good keys came before the fault, as in "ab\n<Foo>": a faulty script
        // yields nothing to play.
        EXPECT_TRUE(script.items.empty());
    });
}

TEST(KeyScript, EmptyScriptHasNoItems) {
    KeyScript script = parseKeyScript("\n\r\n");
    EXPECT_EQ(script.errorLine, 0);
    EXPECT_TRUE(script.items.empty());
}

}  // namespace
}  // namespace platform
