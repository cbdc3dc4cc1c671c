#include "common/tui/messages/help_pager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/tui/colour.h"
#include "common/tui/keyboard.h"
#include "common/tui/messages/message_catalogue.h"
#include "common/tui/testing/catalogue_fixture.h"
#include "common/tui/testing/fake_console.h"
#include "platform/key_codes.h"
#include "platform/testing/scratch_dir.h"

namespace tui {
namespace {

using testing::HandCatalogue;
using testing::headerLine;
using testing::records;

constexpr platform::Key kPgUp = platform::extendedKey(platform::keys::kPgUp),
                        kPgDn = platform::extendedKey(platform::keys::kPgDn),
                        kEsc = platform::ordinaryKey(platform::keys::kEsc),
                        kF1 = platform::extendedKey(platform::keys::kF1);

// A backend that keeps a copy of the screen each time a key is read, so that a test can see
// every page the pager showed.
struct RecordingBackend : testing::FakeBackend {
    std::vector<platform::VideoMemory> seen;
    platform::Key readKey(const platform::VideoMemory& video) override {
        seen.push_back(video);
        return FakeBackend::readKey(video);
    }
};

using testing::rowChars;
std::string trimmedRow(const platform::VideoMemory& v, int row) {
    std::string text = rowChars(v, row, 0, 80);
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

using Cells = decltype(platform::VideoMemory::text);

bool sameCells(const Cells& a, const Cells& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
    return true;
}

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// A suite directory holding "TEST.MSG", a console whose cells are all marked, the program's
// settings naming the catalogue, and the catalogue opened.
struct PagerFixture : ::testing::Test {
    platform::testing::ScratchDir dir;
    platform::Console console;
    RecordingBackend* backend = nullptr;
    store::StoreState state;
    MessageCatalogue catalogue;

    PagerFixture() {
        auto fake = std::make_unique<RecordingBackend>();
        backend = fake.get();
        console.backend = std::move(fake);
        for (int i = 0; i < 2000; ++i)
            console.video.text[static_cast<std::size_t>(i)] = {
                static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 256)};
        state.catalogueName = "TEST.MSG";
        state.parameters.colours = store::defaultScreenColours();
    }
    ~PagerFixture() override { helpControl(console, state, catalogue, -1); }

    // Message 1: `count` lines after the header line, in the window top..bottom, left..right.
    void writeCatalogue(int count, int top, int bottom, int left, int right,
                        std::vector<std::string> lines = {}) {
        HandCatalogue c;
        if (lines.empty()) lines = numberedLines(count);
        lines.insert(lines.begin(), headerLine("Help"));
        c.entry(1, 0, 2, count, top, bottom, left, right, 2);
        c.text(2, records(lines));
        c.write("TEST.MSG");
        ASSERT_GE(helpControl(console, state, catalogue, 0), 0);
    }
    void keys(std::initializer_list<platform::Key> list) {
        backend->keys.assign(list.begin(), list.end());
    }
    const platform::VideoMemory& page(std::size_t k) const { return backend->seen.at(k); }

    // Takes every free file handle, then opens the catalogue; exits 0 when the open failed
    // and said so on row 24 after a key.
    void openWithoutFreeHandles() {
        // The sanitizers check a virtual call's target once per type, and that check needs
        // a file handle of its own: make it before the handles run out.
        keys({kEsc});
        int primed = 0;
        readKey(console, primed);
        backend->seen.clear();
        int next = dup(0);
        close(next);
        rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
        setrlimit(RLIMIT_NOFILE, &limit);
        keys({kEsc});
        int handle = helpControl(console, state, catalogue, 0);
        bool told = trimmedRow(console.video, 24) == kNoFreeHandleText &&
                    rowChars(console.video, 24, 20, 4) == "Help" &&
                    console.video.cell(24, 0).attr == attributeOf(15, 4) &&
                    backend->seen.size() == 1;
        std::_Exit(handle == -1 && catalogue.handle == -1 && told ? 0 : 1);
    }
};

TEST_F(PagerFixture, OnePageWaitsForAnyKeyAndRestoresTheScreen) {
    writeCatalogue(7, 5, 13, 10, 69);  // R = 7
    auto before = console.video.text;
    keys({{false, 'x'}});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
    ASSERT_EQ(backend->seen.size(), 1u);
    const platform::VideoMemory& shown = page(0);
    EXPECT_EQ(trimmedRow(shown, 24), kOnePageFooter);
    // Centred: (80 − 35) / 2 = 22, in the help line colours.
    EXPECT_EQ(rowChars(shown, 24, 22, 5), "Press");
    EXPECT_EQ(shown.cell(24, 0).attr, attributeOf(15, 4));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rowChars(shown, 6 + i, 12, 6), "line " + std::to_string(i + 1));
    EXPECT_EQ(shown.cell(6, 12).attr, attributeOf(0, 7));  // help text colours
    EXPECT_EQ(shown.cell(5, 10).ch, 0xC9);                 // the message's double frame
    EXPECT_EQ(rowChars(shown, 5, 37, 4), "Help");          // the title, centred on the top row
    // The title in the frame's colours, so that it can be seen.
    const store::ScreenColours& colours = state.parameters.colours;
    ASSERT_NE(colours.helpFrameFg, colours.helpFrameBg);
    EXPECT_EQ(shown.cell(5, 37).attr, attributeOf(colours.helpFrameFg, colours.helpFrameBg));
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, ATitleWiderThanItsWindowLeavesNothingBehind) {
    HandCatalogue c;
    c.entry(1, 0, 2, 1, 5, 8, 30, 37, 2);  // an edge of 6 columns between the corners
    c.text(2, records({headerLine("A title far wider than its window"), "text"}));
    c.write("TEST.MSG");
    ASSERT_GE(helpControl(console, state, catalogue, 0), 0);
    auto before = console.video.text;
    keys({kEsc});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
    ASSERT_EQ(backend->seen.size(), 1u);
    EXPECT_EQ(rowChars(page(0), 5, 30, 8),
              "\xC9"
              "A titl\xBB");
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, PagesForwardAndBackWithinTheFirstAndLastPage) {
    writeCatalogue(15, 5, 13, 10, 69);  // R = 7: pages of 7, 7 and 1 lines
    auto before = console.video.text;
    keys({kPgUp, kPgDn, kPgDn, kPgDn, kPgUp, kPgUp, kEsc});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
    ASSERT_EQ(backend->seen.size(), 7u);
    struct Seen {
        const char* footer;
        const char* firstLine;
    };
    const Seen expected[] = {
        {kFirstPageFooter, "line 1"},   // waiting for the first key
        {kFirstPageFooter, "line 1"},   // PgUp on page 1 was ignored
        {kMiddlePageFooter, "line 8"},  // page 2
        {kLastPageFooter, "line 15"},   // page 3
        {kLastPageFooter, "line 15"},   // PgDn on page 3 was ignored
        {kMiddlePageFooter, "line 8"},  // back on page 2
        {kFirstPageFooter, "line 1"},   // back on page 1
    };
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(trimmedRow(page(k), 24), expected[k].footer) << k;
        std::string first = expected[k].firstLine;
        EXPECT_EQ(rowChars(page(k), 6, 12, static_cast<int>(first.size()) + 1), first + " ") << k;
    }
    // The last page holds one line; the rows below it are blank text area.
    EXPECT_EQ(rowChars(page(3), 7, 11, 58), std::string(58, ' '));
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, AnyOtherKeyLeavesOnAnyPage) {
    writeCatalogue(15, 5, 13, 10, 69);
    auto before = console.video.text;
    keys({kPgDn, kF1});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
    EXPECT_EQ(backend->seen.size(), 2u);
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, NarrowWindowUsesTheColumnsInsideItsFrame) {
    writeCatalogue(2, 2, 6, 10, 13, {"abcdef", "xy"});  // inner width 2
    keys({kEsc});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
    const platform::VideoMemory& shown = page(0);
    EXPECT_EQ(rowChars(shown, 3, 10, 4),
              "\xBA"
              "ab\xBA");  // cut at the text area's edge
    EXPECT_EQ(rowChars(shown, 4, 10, 4),
              "\xBA"
              "xy\xBA");
    EXPECT_EQ(rowChars(shown, 5, 10, 4), "\xBA  \xBA");
}

TEST_F(PagerFixture, AutoCloseWaitsWithoutTakingTheKey) {
    state.helpAutoClose = 1;
    for (int count : {3, 15}) {
        writeCatalogue(count, 5, 13, 10, 69);
        auto before = console.video.text;
        backend->waits.clear();
        keys({kPgDn});
        EXPECT_EQ(helpControl(console, state, catalogue, 1), 0);
        EXPECT_TRUE(backend->seen.empty()) << count;
        EXPECT_EQ(backend->keys.size(), 1u) << count;  // still waiting for whoever reads next
        ASSERT_FALSE(backend->waits.empty());
        EXPECT_DOUBLE_EQ(backend->waits.back(), 60.0);
        EXPECT_TRUE(sameCells(console.video.text, before));
    }
}

TEST_F(PagerFixture, NothingIsShownWithoutACatalogueOrAWindowOnTheScreen) {
    auto before = console.video.text;
    keys({kEsc});
    EXPECT_EQ(helpControl(console, state, catalogue, 1), 1);  // not open yet
    struct Window {
        int top, bottom, left, right;
    };
    for (Window w : {Window{5, 25, 10, 60}, Window{5, 13, 10, 80}, Window{5, 6, 10, 60},
                     Window{5, 13, 10, 11}, Window{13, 5, 10, 60}}) {
        writeCatalogue(3, w.top, w.bottom, w.left, w.right);
        EXPECT_EQ(helpControl(console, state, catalogue, 1), 1) << w.top << " " << w.right;
    }
    writeCatalogue(3, 5, 13, 10, 60);
    EXPECT_EQ(helpControl(console, state, catalogue, 2), 1);  // no such message
    EXPECT_TRUE(backend->seen.empty());
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, OpeningAgainClosesTheOpenCatalogue) {
    writeCatalogue(3, 5, 13, 10, 60);
    int first = catalogue.handle;
    int second = helpControl(console, state, catalogue, 0);
    EXPECT_GE(second, 0);
    EXPECT_EQ(catalogue.handle, second);
    if (first != second) {
        EXPECT_EQ(fcntl(first, F_GETFD), -1);
    }
    EXPECT_EQ(helpControl(console, state, catalogue, -1), 0);
    EXPECT_EQ(catalogue.handle, -1);
    EXPECT_EQ(fcntl(second, F_GETFD), -1);
}

TEST_F(PagerFixture, MissingCatalogueFailsSilently) {
    auto before = console.video.text;
    state.catalogueName = "NONE.MSG";
    keys({kEsc});
    EXPECT_EQ(helpControl(console, state, catalogue, 0), -1);
    EXPECT_EQ(catalogue.handle, -1);
    EXPECT_TRUE(backend->seen.empty());
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST_F(PagerFixture, NoFreeHandleIsToldOnThePromptLine) {
    writeCatalogue(3, 5, 13, 10, 60);
    helpControl(console, state, catalogue, -1);
    // In a child process whose every file handle is taken.
    EXPECT_EXIT(openWithoutFreeHandles(), ::testing::ExitedWithCode(0), "");
}

// A program's own help text goes through the same window and pager as a catalogue message.
TEST_F(PagerFixture, AProgramsOwnTextIsShownAsAMessageIs) {
    HelpText text{5, 10, 9, 69, 2, "Own Help", numberedLines(5)};  // R = 3: two pages
    auto before = console.video.text;
    keys({kPgDn, kEsc});
    EXPECT_EQ(showHelpText(console, state.parameters.colours, text), 0);
    ASSERT_EQ(backend->seen.size(), 2u);
    const store::ScreenColours& colours = state.parameters.colours;
    EXPECT_EQ(rowChars(page(0), 5, 35, 8), "Own Help");
    EXPECT_EQ(page(0).cell(5, 35).attr, attributeOf(colours.helpFrameFg, colours.helpFrameBg));
    EXPECT_EQ(rowChars(page(0), 6, 12, 6), "line 1");
    EXPECT_EQ(page(0).cell(6, 12).attr, attributeOf(colours.helpTextFg, colours.helpTextBg));
    EXPECT_EQ(trimmedRow(page(0), 24), kFirstPageFooter);
    EXPECT_EQ(rowChars(page(1), 6, 12, 6), "line 4");
    EXPECT_EQ(trimmedRow(page(1), 24), kLastPageFooter);
    EXPECT_TRUE(sameCells(console.video.text, before));

    // A window off the screen, or nothing to say, shows nothing.
    backend->seen.clear();
    EXPECT_EQ(showHelpText(console, colours, {5, 10, 25, 69, 2, "Off", {"x"}}), 1);
    EXPECT_EQ(showHelpText(console, colours, {5, 10, 9, 69, 2, "Empty", {}}), 1);
    EXPECT_TRUE(backend->seen.empty());
    EXPECT_TRUE(sameCells(console.video.text, before));
}

TEST(HolidayReminder, ShowsLibraryMessageOneThenReopensTheProgramsCatalogue) {
    platform::testing::ScratchDir dir;
    HandCatalogue library;
    library.entry(1, 0, 2, 1, 5, 13, 10, 69, 2);
    library.text(2, records({headerLine("Holidays"), "Renew the holiday table."}));
    library.write("OLMLIB.MSG");
    HandCatalogue own;
    own.entry(1, 0, 2, 1, 5, 13, 10, 69, 2);
    own.text(2, records({headerLine("Own"), "The program's own message 1."}));
    own.write("DATAMOD.MSG");

    platform::Console console;
    auto fake = std::make_unique<RecordingBackend>();
    RecordingBackend* backend = fake.get();
    console.backend = std::move(fake);
    backend->keys.push_back(kEsc);
    store::StoreState state;
    state.parameters.colours = store::defaultScreenColours();
    state.catalogueName = "DATAMOD.MSG";  // named, not yet open
    MessageCatalogue catalogue;

    showHolidayReminder(console, state, catalogue);
    ASSERT_EQ(backend->seen.size(), 1u);
    const platform::VideoMemory& shown = backend->seen[0];
    EXPECT_EQ(rowChars(shown, 6, 12, 24), "Renew the holiday table.");
    EXPECT_EQ(shown.cell(0, 0).attr, attributeOf(15, 1));  // cleared in the screen colours
    EXPECT_EQ(state.catalogueName, "DATAMOD.MSG");
    ASSERT_GE(catalogue.handle, 0);
    MessageHeader header;
    MessageLines lines;
    ASSERT_EQ(readMessage(catalogue.handle, 1, header, lines), 0);
    EXPECT_EQ(header.title, "Own");
    helpControl(console, state, catalogue, -1);
}

}  // namespace
}  // namespace tui
