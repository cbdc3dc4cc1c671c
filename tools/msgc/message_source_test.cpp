/*
 * Checks the reading of a catalogue's text form and the writing that reverses it. One sample
 * source feeds two of the tests: it is read and compared with the expected messages, then read,
 * extended with awkward lines, written out and read again. A table of small broken sources covers
 * the faults; for each the first fault reported is compared by its line and a piece of its text,
 * so the order in which the parser finds faults matters there.
 */
#include "tools/msgc/message_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/table_cases.h"

namespace msgc {
namespace {

using platform::testing::forEachCase;

// The messages stand as 4, 2, 3, so that the result shows the sorting. The raw string keeps the
// backslashes as the parser is to see them. The last window has room for 2 characters, which "ab"
// fills exactly.
const char* kSource = R"(# A comment: not part of any message.
@catalogue TEST.MSG
@window 14 8 23 71 double

@message 4 Ticker symbol
Type the ticker symbol.

  An indented line after a blank one.
\@ a line that is not a directive
\# nor a comment
\\ and one that begins with a backslash
Café ─
# a comment inside the text is not a line

@message 2
Only a header line and this.
\


@window 2 10 6 13 0
@message 3
@head  a raw header line
@count 9
ab
)";

TEST(MessageSource, ReadsMessagesInNumberOrder) {
    ParsedSource parsed = parseMessageSource(kSource);
    // What follows << is evaluated when the assertion fails, so errors[0] is not read from an
    // empty list.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].line << ": " << parsed.errors[0].text;
    const CatalogueSource& c = parsed.catalogue;
    EXPECT_EQ(c.name, "TEST.MSG");
    ASSERT_EQ(c.messages.size(), 3u);

    const SourceMessage& two = c.messages[0];
    EXPECT_EQ(two.number, 2);
    EXPECT_EQ(two.headerLine, std::string(16, ' '));
    // The lone backslash is a kept empty line; the blank lines after it are dropped.
    EXPECT_EQ(two.lines, (std::vector<std::string>{"Only a header line and this.", ""}));

    const SourceMessage& three = c.messages[1];
    EXPECT_EQ(three.headerLine, " a raw header line");
    // The message has one line; the count from @count is kept as given and need not match.
    EXPECT_EQ(three.lineCount, 9);
    EXPECT_EQ(three.window, (Window{2, 10, 6, 13, 0, true}));
    EXPECT_EQ(textWidthOf(three.window), 2);

    const SourceMessage& four = c.messages[2];
    EXPECT_EQ(four.headerLine, std::string(16, ' ') + "Ticker symbol");
    EXPECT_EQ(four.window, (Window{14, 8, 23, 71, 2, true}));
    // There is no @count here, so this is the number of lines: the blank line in the middle
    // counts, the comment and the blank line at the end do not.
    EXPECT_EQ(four.storedLineCount(), 7);
    EXPECT_EQ(four.lines, (std::vector<std::string>{
                              "Type the ticker symbol.",
                              "",
                              "  An indented line after a blank one.",
                              "@ a line that is not a directive",
                              "# nor a comment",
                              "\\ and one that begins with a backslash",
                              "Caf\x82 \xC4",
                          }));
}

TEST(MessageSource, ReportsEachFaultWithItsLine) {
    struct Case {
        const char* source;
        int line;
        const char* says;
    };
    // Some sources hold further faults behind the one named. Under "@limit 5 10" the header line,
    // 16 blanks and "T", is over the limit as well, but that is checked when the message ends,
    // after the long line has been reported.
    const Case cases[] = {
        {"text before any message\n", 1, "outside a message"},
        {"@message 1 No window\nx\n", 1, "no @window"},
        {"@window 14 8 24 71 double\n", 1, "row 24"},
        {"@window 14 8 15 71 double\n", 1, "at least one row"},
        {"@window 14 70 23 71 double\n", 1, "at least one column"},
        {"@window 14 8 23 80 double\n", 1, "RIGHT <= 79"},
        {"@window 14 8 23 71 fancy\n", 1, "frame"},
        {"@window 14 8 23\n", 1, "TOP LEFT BOTTOM RIGHT"},
        {"@bogus\n", 1, "unknown directive"},
        {"@limit 6\n", 1, "@limit"},
        {"@window 1 1 9 70\n@message 0 Zero\n", 2, "number from 1"},
        {"@window 1 1 9 70\n@message 40000 Big\n", 2, "number from 1"},
        {"@window 1 1 9 70\n@message 1 A title that runs on far past the limit\n", 2,
         "title of more"},
        {"@window 1 1 9 70\n@message 1 T\nx\n@head late\n", 4, "right after @message"},
        {"@window 1 1 9 70\n@message 1 T\n@count 300\n", 3, "@count"},
        {"@window 1 1 9 70\n@message 1 T\nx\n@message 1 U\ny\n", 4, "given twice"},
        {"@window 1 1 9 70\n@message 1 T\nhas\ta tab\n", 3, "tab"},
        {"@window 1 1 9 70\n@message 1 T\n\xE2\x82\xAC sign\n", 3, "code page 437"},
        // Columns 1..70 leave 66 columns of text inside the margins.
        {"@window 1 1 9 70\n@message 1 T\n"
         "0123456789012345678901234567890123456789012345678901234567890123456\n",
         3, "a line of 67 characters, more than the 66"},
        // The limit narrows the window's room; the fault names the message and its line.
        {"@window 1 1 9 70\n@limit 5 10\n@message 4 T\nshort\n\n0123456789A\n", 6,
         "message 4, line 3: a line of 11 characters, more than the 10"},
        {"@window 1 1 9 70\n@limit 2 58\n@message 1 T\na\nb\nc\n", 3, "3 lines, more than the 2"},
        {"@window 1 1 9 70\n@limit 2 10\n@message 1 Long title\na\n", 3, "header line is longer"},
        {"@window 2 10 6 13 0\n@message 1 Wide\nab\n", 2, "title is wider"},
    };
    forEachCase(cases, [](const Case& c) {
        ParsedSource parsed = parseMessageSource(c.source);
        // Guards errors[0] below. A failure leaves this call of the lambda, not the test function
        // around it.
        ASSERT_FALSE(parsed.errors.empty()) << c.source;
        EXPECT_EQ(parsed.errors[0].line, c.line) << c.source;
        EXPECT_NE(parsed.errors[0].text.find(c.says), std::string::npos)
            << c.source << " said: " << parsed.errors[0].text;
    });
}

TEST(MessageSource, WritesASourceThatReadsBackTheSame) {
    ParsedSource first = parseMessageSource(kSource);
    ASSERT_TRUE(first.errors.empty());
    CatalogueSource c = first.catalogue;
    // Lines that the source form has to protect.
    c.messages[2].lines.push_back("   ");
    c.messages[2].lines.push_back("#not a comment");
    // As a plain blank line at the message's end this would be dropped, so it survives only if it
    // is written as a lone backslash.
    c.messages[2].lines.push_back("");
    std::string written = formatMessageSource(c);
    ParsedSource second = parseMessageSource(written);
    ASSERT_TRUE(second.errors.empty()) << written;
    // The loop indexes both lists with the same `i`, so unequal sizes have to stop the test here.
    ASSERT_EQ(second.catalogue.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
        const SourceMessage& a = c.messages[i];
        const SourceMessage& b = second.catalogue.messages[i];
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.headerLine, b.headerLine);
        EXPECT_EQ(a.lines, b.lines) << written;
        // The writer leaves out @count when it equals the number of lines, so a lineCount given
        // that way would come back as -1; the stored count is what has to agree.
        EXPECT_EQ(a.storedLineCount(), b.storedLineCount());
        // In number order the windows go from the first to the second and back, so the writer has
        // to give @window three times.
        EXPECT_EQ(a.window, b.window);
    }
    EXPECT_EQ(second.catalogue.name, "TEST.MSG");
}

}  // namespace
}  // namespace msgc
