/*
 * Shows messages over part of the chart and puts the chart back afterwards. pageMessages opens the
 * catalogue, saves the two covered rectangles, and then alternates between finding a readable
 * entry and waiting for a key. The rectangles travel in the caller's SavedChart, whose `held` flag
 * tells whether there is a chart to put back. When F1 ends a first screen they stay there, so that
 * a second call can restore what the first one covered. The catalogue is closed after the paging
 * in either case and opened again by the next call.
 */
#include "plotmod/session/chart_pager.h"

#include "common/tui/keyboard.h"
#include "common/tui/messages/message_catalogue.h"
#include "graphics/coordinates.h"
#include "graphics/images.h"
#include "graphics/modes.h"
#include "platform/key_codes.h"

namespace plotmod {

namespace {

using namespace platform::keys;
constexpr int kFirstTextRow = 17;
constexpr int kTextColumn = 6;
constexpr int kMostLines = 6;
// Bounds the text by count before clipping bounds it by pixels.
constexpr int kLongestLine = 54;  // from column 6, the characters that end at the pane's edge
constexpr int kFooterRow = 25;

void clearRect(ChartScreen& screen, const PagerRect& r) {
    clearRectangle(screen, r.left, r.top, r.right, r.bottom);
}

// An empty buffer means that the size or the save failed; restoreRect then leaves the rectangle
// merely cleared.
std::vector<std::uint8_t> saveRect(ChartScreen& screen, const PagerRect& r) {
    const long size = gfx::imageSize(gfx::currentMode(screen.graphics, screen.video()), r.left,
                                     r.top, r.right, r.bottom);
    if (size <= 0) return {};
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    if (gfx::saveImage(screen.graphics, screen.video(), r.left, r.top, r.right, r.bottom, buffer) <
        0)
        return {};
    return buffer;
}

// Clearing comes first so that help text is gone even when there is no image to copy back. The
// buffer's memory is released at once, not kept until the SavedChart ends.
void restoreRect(ChartScreen& screen, const PagerRect& r, std::vector<std::uint8_t>& buffer) {
    clearRect(screen, r);
    if (!buffer.empty())
        gfx::restoreImage(screen.graphics, screen.video(), r.left, r.top, buffer, gfx::kCopy);
    buffer.clear();
    buffer.shrink_to_fit();
}

void saveChart(ChartScreen& screen, SavedChart& saved) {
    saved.pane = saveRect(screen, pagerPaneRect(screen.layout));
    saved.lower = saveRect(screen, pagerLowerRect(screen.layout));
    saved.held = true;
}

// Without the `held` check, a call with nothing saved would clear both rectangles and wipe the
// chart there.
void restoreChart(ChartScreen& screen, SavedChart& saved) {
    if (!saved.held) return;
    restoreRect(screen, pagerPaneRect(screen.layout), saved.pane);
    restoreRect(screen, pagerLowerRect(screen.layout), saved.lower);
    saved.held = false;
}

// The message's lines after its header line, at most six, ending with its last line.
void showMessage(ChartSession& s, const tui::MessageLines& lines) {
    ChartScreen& screen = s.screen;
    const PagerRect pane = pagerPaneRect(screen.layout);
    clearRect(screen, pane);
    const int colour = s.colourDisplay() ? screen.colours.helpText : screen.colours.value;
    if (lines.lines.empty()) return;
    // The labels beside the pane stay whole: a line is cut to the characters that fit, and
    // whatever of a glyph still runs past the edge (the Hercules cells are 8.5 pixels apart,
    // its glyphs 8) is clipped there.
    const gfx::ClipRectangle clip = screen.graphics.clip;
    gfx::setClipRectangle(screen.graphics, pane.left, pane.top, pane.right, pane.bottom);
    gfx::setClipping(screen.graphics, true);
    int at = tui::firstTextLine(lines);
    // `at` follows the links between lines; an index of 0 or below ends the chain, and the count
    // limits the text to rows 17 to 22.
    for (int k = 0; k < kMostLines && at > 0; ++k) {
        const tui::MessageLine& line = lines.lines[static_cast<std::size_t>(at)];
        printAt(screen, kFirstTextRow + k, kTextColumn, colour,
                std::string_view(line.text).substr(0, kLongestLine));
        if (line.mark == '>') break;
        at = line.next;
    }
    // Puts back the caller's whole clip state, the rectangle as well as the on/off flag, since
    // later chart drawing uses the same context.
    screen.graphics.clip = clip;
}

void showFooter(ChartScreen& screen, const FooterPlace& place) {
    clearRect(screen, pagerLowerRect(screen.layout));
    printAt(screen, kFooterRow, place.column, screen.colours.label, place.text);
}

enum class PagerKey { kForwards, kBackwards, kSame, kQuit, kHelp };

// Unassigned keys give kSame, which draws the message again. F1 counts as one of them except on
// the first screen.
PagerKey readPagerKey(platform::Console& console, PagerMode mode) {
    int code = 0;
    const int extended = tui::readKey(console, code);
    if (extended && code == kPgDn) return PagerKey::kForwards;
    if (extended && code == kPgUp) return PagerKey::kBackwards;
    if (!extended && code == kEsc) return PagerKey::kQuit;
    if (extended && code == kF1 && mode == PagerMode::kFirstScreen) return PagerKey::kHelp;
    return PagerKey::kSame;
}

}  // namespace

PagerRect pagerPaneRect(const ChartLayout& l) {
    return {kPaneLeft, indicatorPaneTop(l) - 1, kPaneRight, indicatorPaneBottom(l) + 18};
}

PagerRect pagerLowerRect(const ChartLayout& l) {
    return {0, dateAxisY(l) + 1, textX(l, 64), textY(l, kFooterRow)};
}

FooterPlace footerPlace(std::span<const int> list, int message, PagerMode mode,
                        std::string_view footer) {
    if (list.size() < 2 || message == kNoRuleFired) return {kQuitFooter, 20};
    return {footer, mode == PagerMode::kPlain ? 3 : 5};
}

// Moves before it looks, so `at` itself is tried last and a list with one positive entry returns
// to it. In {0, 5, −3, 7, 0}, going forwards from index 3 passes 4 and 0 and stops at 1.
int nextEntry(std::span<const int> list, int at, bool forwards) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < n; ++k) {
        if (forwards)
            at = at + 1 >= n ? 0 : at + 1;
        else
            at = at - 1 < 0 ? n - 1 : at - 1;
        if (list[static_cast<std::size_t>(at)] > 0) return at;
    }
    return -1;
}

bool pageMessages(ChartSession& s, std::span<const int> list, PagerMode mode,
                  std::string_view footer, SavedChart& saved) {
    ChartScreen& screen = s.screen;
    if (tui::helpControl(screen.console, s.store, s.catalogue, 0) < 0) {
        // A second screen that cannot open still owes the chart its saved parts.
        restoreChart(screen, saved);
        return false;
    }
    // On a second screen that already holds the chart, saving again would replace the chart's
    // image with the first help screen.
    if (mode != PagerMode::kSecondScreen || !saved.held) saveChart(screen, saved);

    PagerKey key = PagerKey::kForwards;
    bool footerShown = false;
    int at = -1;
    // Entries that cannot be read are stepped over; once a whole turn of the list has read
    // nothing, there is nothing to show and the pager ends.
    int unreadable = 0;
    tui::MessageHeader header;
    tui::MessageLines lines;
    while (key == PagerKey::kForwards || key == PagerKey::kBackwards) {
        at = nextEntry(list, at, key == PagerKey::kForwards);
        if (at < 0) break;
        const int number = list[static_cast<std::size_t>(at)];
        tui::freeMessage(lines);
        // After a failed read `key` is unchanged, so the search goes on in the direction the user
        // was paging.
        if (tui::readMessage(s.catalogue.handle, number, header, lines) != 0) {
            // The limit is the list's full size, zeros included. For three entries of which two
            // are positive but unreadable, the third failure ends the loop, by which time both
            // have been tried.
            if (++unreadable >= static_cast<int>(list.size())) break;
            continue;
        }
        unreadable = 0;
        // The footer is chosen once, from the first message that could be read, and paging leaves
        // it alone.
        if (!footerShown) {
            showFooter(screen, footerPlace(list, number, mode, footer));
            footerShown = true;
        }
        key = PagerKey::kSame;
        while (key == PagerKey::kSame) {
            showMessage(s, lines);
            key = readPagerKey(screen.console, mode);
        }
    }
    tui::freeMessage(lines);
    const bool f1 = key == PagerKey::kHelp;
    // Every other way out of the loop, including an empty or unreadable list, restores the chart
    // here.
    if (!f1) restoreChart(screen, saved);
    tui::helpControl(screen.console, s.store, s.catalogue, -1);
    return f1;
}

}  // namespace plotmod
