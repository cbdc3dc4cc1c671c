/*
 * Tests the pager from its pure helpers up to whole sessions on a fake console. PagerFixture
 * writes a small catalogue and paints marks into the areas the pager covers; a test copies the
 * pixels, queues keys, runs pageMessages and compares the pixels again. The text trace shows which
 * messages appeared and in what order, while ScreensAtKeys shows the screen during the wait for a
 * key, which is lost once the chart is restored.
 */
#include "plotmod/session/chart_pager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/tui/testing/catalogue_fixture.h"
#include "graphics/drawing.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"
#include "plotmod/session/chart_help.h"
#include "plotmod/testing/chart_fixture.h"

namespace plotmod {
namespace {

using namespace testing;
using tui::testing::HandCatalogue;
using tui::testing::headerLine;
using tui::testing::records;

// The list has zeros at both ends and a negative entry between the positive ones, so each step has
// to jump over something. From index 3 forwards the search passes 4 and 0 before it reaches 1.
TEST(PagerSteps, WrapsRoundAndSkipsEmptyEntries) {
    const std::vector<int> list{0, 5, -3, 7, 0};
    EXPECT_EQ(nextEntry(list, -1, true), 1);
    EXPECT_EQ(nextEntry(list, 1, true), 3);
    EXPECT_EQ(nextEntry(list, 3, true), 1);
    EXPECT_EQ(nextEntry(list, 1, false), 3);  // PgUp on the first shows the last
    EXPECT_EQ(nextEntry(std::vector<int>{0, 0}, -1, true), -1);
    EXPECT_EQ(nextEntry(std::vector<int>{}, -1, true), -1);
}

// The third list has three entries, so the quit footer there comes from the message number 150 and
// not from the length of the list.
TEST(PagerSteps, Footers) {
    const std::vector<int> one{34}, two{2, 3}, rules{150, 0, 0};
    EXPECT_EQ(footerPlace(one, 34, PagerMode::kSecondScreen, "x").text, kQuitFooter);
    EXPECT_EQ(footerPlace(one, 34, PagerMode::kSecondScreen, "x").column, 20);
    EXPECT_EQ(footerPlace(rules, 150, PagerMode::kPlain, "x").text, kQuitFooter);
    EXPECT_EQ(footerPlace(two, 2, PagerMode::kPlain, "x").column, 3);
    EXPECT_EQ(footerPlace(two, 2, PagerMode::kFirstScreen, "x").column, 5);
    EXPECT_EQ(footerPlace(two, 2, PagerMode::kFirstScreen, "x").text, "x");
}

// Messages 2, 4 and 5 ("two", "four", a line of 70 characters); 3 is absent.
struct PagerFixture : ChartFixture {
    platform::testing::ScratchDir dir;
    explicit PagerFixture(int adapterType = 5) : ChartFixture(adapterType) {
        HandCatalogue c;
        c.entry(1, 1, 3, 2, 5, 12, 5, 70, 1);
        c.text(3, records({headerLine("Two"), "two", "second line"}));
        c.entry(1, 3, 4, 1, 5, 12, 5, 70, 1);
        c.text(4, records({headerLine("Four"), "four"}));
        c.entry(1, 4, 5, 2, 5, 12, 5, 70, 1);
        c.text(5, records({headerLine("Five"), std::string(70, 'w'), "five"}));
        c.write("PLOTMOD.MSG");
        // Something in the pane and below the axis that the pager must put back.
        gfx::fillRectangle(graphics, fake.console.video, 100, 230, 200, 300, 4);
        gfx::fillRectangle(graphics, fake.console.video, 10, 320, 30, 340, 5);
    }
    // The first line of each message shown, in order, from the text trace.
    std::vector<std::string> shown() const {
        // Counts only the texts "two" and "four", so "second line" and the footers in the trace
        // don't disturb the order being checked.
        std::vector<std::string> out;
        for (const platform::TextTrace& t : fake.console.video.textTrace)
            if (t.text == "two" || t.text == "four") out.push_back(t.text);
        return out;
    }
};

// The list 2, 3, 4 starts at "two"; PgDn passes 3 to "four", PgDn wraps to "two", PgUp wraps back
// to "four", and "x" draws "four" once more before Esc.
TEST(Pager, PagesRoundTheListAndRestoresTheChart) {
    PagerFixture f;
    const std::vector<std::uint8_t> before = f.fake.console.video.pixels;
    f.keys({kPgDn, kPgDn, kPgUp, {false, 'x'}, kEsc});
    SavedChart saved;
    const std::vector<int> list{2, 3, 4};
    EXPECT_FALSE(pageMessages(f.session, list, PagerMode::kPlain, kNextScreenFooter, saved));
    // The unreadable 3 is skipped both ways; another key shows the same message again.
    EXPECT_EQ(f.shown(), (std::vector<std::string>{"two", "four", "two", "four", "four"}));
    const std::vector<std::string> texts = f.texts();
    // Five messages were drawn but the footer only once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kNextScreenFooter)), 1);
    EXPECT_TRUE(f.fake.console.video.pixels == before);
    EXPECT_FALSE(saved.held);
    EXPECT_LT(f.catalogue.handle, 0);  // closed again
}

// The screen as it stood each time the pager waited for a key.
struct ScreensAtKeys : tui::testing::TypingBackend {
    std::vector<std::vector<std::uint8_t>> screens;
    platform::Key readKey(const platform::VideoMemory& video) override {
        // The copy is taken before the key is handed over, because Esc makes the pager restore the
        // chart straight afterwards.
        screens.push_back(video.pixels);
        return TypingBackend::readKey(video);
    }
};

TEST(Pager, HelpKeepsToThePaneAndLeavesTheLabelsWhole) {
    // The layout differs between adapters, so the pane's edge and the text cells have to agree on
    // each of those tried.
    platform::testing::forEachCase({1, 2, 3, 5}, [](int adapter) {
        PagerFixture f(adapter);
        auto owned = std::make_unique<ScreensAtKeys>();
        // The console takes ownership of the backend below; this plain pointer is kept to read the
        // recorded screens afterwards.
        ScreensAtKeys* seen = owned.get();
        f.fake.typing = seen;
        f.fake.backend = seen;
        f.fake.console.backend = std::move(owned);
        // The right-hand column of labels and values, beside the pane from top to bottom.
        const platform::VideoMemory& video = f.fake.console.video;
        // Fills everything right of the pane with one colour, so that a single stray pixel of help
        // text shows up as a change.
        gfx::fillRectangle(f.graphics, f.fake.console.video, kPaneRight + 1, 0, video.width - 1,
                           video.height - 1, 6);
        const std::vector<std::uint8_t> before = video.pixels;
        f.keys({kEsc});
        SavedChart saved;
        pageMessages(f.session, std::vector<int>{5}, PagerMode::kPlain, kNextScreenFooter, saved);
        // The line of 70 characters is cut to the 54 that end at the pane's edge.
        const std::vector<std::string> texts = f.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(54, 'w')), texts.end());
        // One key was queued and Esc ends the pager, so there must be exactly one wait and one
        // recorded screen.
        ASSERT_EQ(seen->screens.size(), 1u);
        // Right of the pane only the lower text rows under the date axis are the pager's.
        const PagerRect lower = pagerLowerRect(f.screen.layout);
        int changed = 0;
        for (int y = 0; y < video.height; ++y)
            for (int x = kPaneRight + 1; x < video.width; ++x) {
                // The footer's rectangle reaches past the pane's right edge, and changes inside it
                // are expected.
                if (y >= lower.top && x <= lower.right) continue;
                // The pixels are stored row by row, one byte for each.
                const auto at = static_cast<std::size_t>(y * video.width + x);
                if (seen->screens[0][at] != before[at]) ++changed;
            }
        EXPECT_EQ(changed, 0);
        EXPECT_TRUE(video.pixels == before);
    });
}

// The second-screen mode is used here with nothing saved beforehand; the pager then saves the
// chart itself. With a single entry the footer passed in is replaced by the quit footer.
TEST(Pager, OneMessageListSaysEscapeToQuit) {
    PagerFixture f;
    f.keys({kEsc});
    SavedChart saved;
    pageMessages(f.session, std::vector<int>{4}, PagerMode::kSecondScreen, kNextScreenFooter,
                 saved);
    const std::vector<platform::TextTrace>& trace = f.fake.console.video.textTrace;
    const auto footer = std::find_if(trace.begin(), trace.end(), [](const platform::TextTrace& t) {
        return t.text == kQuitFooter;
    });
    ASSERT_NE(footer, trace.end());
    // 20 columns of 8 pixels.
    EXPECT_EQ(footer->x, 160);  // column 20
    EXPECT_EQ(footer->colour, f.screen.colours.label);
}

// Both calls share one SavedChart. The first returns with the help still on the screen, and only
// the image it saved lets the second bring back the original pixels.
TEST(Pager, FirstScreenLeadsOnWithF1AndTheSecondRestores) {
    PagerFixture f;
    const std::vector<std::uint8_t> before = f.fake.console.video.pixels;
    f.keys({kF1});
    SavedChart saved;
    EXPECT_TRUE(pageMessages(f.session, std::vector<int>{2, 4}, PagerMode::kFirstScreen,
                             kKeyFunctionsFooter, saved));
    EXPECT_TRUE(saved.held);
    EXPECT_FALSE(f.fake.console.video.pixels == before);  // still covered
    f.keys({kF1, kEsc});                                  // F1 is ignored on the second screen
    EXPECT_FALSE(pageMessages(f.session, std::vector<int>{4}, PagerMode::kSecondScreen,
                              kNextScreenFooter, saved));
    EXPECT_TRUE(f.fake.console.video.pixels == before);
}

// Messages 3 and 99 cannot be read and 0 is never tried, so the loop has to end by its count of
// failures; otherwise it would go round for ever.
TEST(Pager, ListWithNothingReadableEndsAfterOneTurn) {
    PagerFixture f;
    const std::vector<std::uint8_t> before = f.fake.console.video.pixels;
    SavedChart saved;
    EXPECT_FALSE(pageMessages(f.session, std::vector<int>{3, 99, 0}, PagerMode::kPlain,
                              kNextScreenFooter, saved));
    EXPECT_TRUE(f.fake.console.video.pixels == before);
    // Also shows that no footer or message was put up for the user to dismiss.
    EXPECT_EQ(f.fake.backend->presents, 0);  // no key was waited for
}

// This fixture writes no PLOTMOD.MSG, so the pager returns before it saves or draws anything.
TEST(Pager, WithoutACatalogueNothingIsShown) {
    ChartFixture f;
    platform::testing::ScratchDir empty;
    const std::vector<std::uint8_t> before = f.fake.console.video.pixels;
    SavedChart saved;
    EXPECT_FALSE(pageMessages(f.session, std::vector<int>{2}, PagerMode::kPlain, "", saved));
    EXPECT_TRUE(f.fake.console.video.pixels == before);
}

}  // namespace
}  // namespace plotmod
