// The field editor and the price entry on a form of their own, for the screen scenarios.
// "form" edits a form of one field of each kind, moving between them by the keys that end each
// edit; "price" edits one price again and again. Every ended edit adds a line to the log at the
// foot of the screen: the key that ended it, the text kept and the number.
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "common/store/system_parameters.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/fields/price_entry.h"
#include "common/tui/tui.h"
#include "platform/options.h"

namespace {

constexpr const char* kUsage =
    "Usage: fieldshow form|price [options]\n"
    "Edits a form of one field of each kind, or one price again and again, logging how each\n"
    "edit ended. Esc leaves.\n";

// The log takes rows 17 to 23, seven lines; the frame ends on the row above it.
constexpr int kLogTop = 17, kLogBottom = 23;
constexpr int kLabelColumn = 6, kFieldColumn = 20;

// Holds references only, so the console and the settings that own the colours must outlive it.
struct Screen {
    platform::Console& console;
    const store::ScreenColours& colours;

    // Clears the whole screen, so it has to run before any field is drawn or any line logged.
    // `rows` needs at least as many entries as `labels`, since both are read by the same index.
    void draw(const char* title, const std::vector<std::string>& labels,
              std::span<const int> rows) {
        const store::ScreenColours& c = colours;
        tui::clearScreen(console, c.screenFg, c.screenBg);
        tui::drawFrame(console, 1, kLogTop - 1, 2, 77, 3, c.frameFg, c.frameBg, c.titleFg, title);
        for (std::size_t i = 0; i < labels.size(); ++i)
            tui::putTextAt(console, rows[i], kLabelColumn, c.screenFg, c.screenBg, labels[i]);
    }

    // One line more at the foot of the log, the oldest scrolling away.
    void log(const std::string& line) {
        const store::ScreenColours& c = colours;
        tui::scrollWindow(console, 1, c.screenFg, c.screenBg, kLogTop, 0, kLogBottom, 79, 0);
        // Starting at column 2, 76 characters end at column 77, so a long text cannot run past the
        // edge of the screen.
        tui::putTextAt(console, kLogBottom, 2, c.screenFg, c.screenBg, line.substr(0, 76));
    }
};

// The two codes are logged as the editor returned them: Esc shows as "ended 0/27".
std::string ending(int extended, int key) {
    return "ended " + std::to_string(extended) + "/" + std::to_string(key);
}

// Always four decimals, so 150 is logged as "150.0000".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Sets only what differs between the fields of the form; the links, limits and buffers are filled
// in by runForm.
tui::FieldDesc makeField(int row, char type, int size, const char* prompt) {
    tui::FieldDesc f;
    f.row = static_cast<std::int16_t>(row);
    f.column = kFieldColumn;
    f.type = type;
    f.size = static_cast<std::uint16_t>(size);
    f.prompt = prompt;
    return f;
}

// Builds the fields, links them in a ring, draws them with their starting texts, then edits one at
// a time until Esc or until the last field is accepted.
void runForm(platform::Console& console, const tui::EditorSettings& settings) {
    std::vector<tui::FieldDesc> fields;
    fields.push_back(makeField(3, 'D', 9, "Enter the date."));
    fields.push_back(makeField(5, 'T', 9, "Enter the ticker symbol."));
    fields.push_back(makeField(7, 'I', 9, "Enter the number of shares."));
    fields.push_back(makeField(9, 'A', 21, "Enter the name of the security."));
    fields.push_back(makeField(11, 'C', 2, "Enter the class: A or I."));
    fields.push_back(makeField(13, 'U', 2, "Correct? (Y/N)"));
    fields.push_back(makeField(15, 'M', 11, "Enter the volume."));
    // These indexes follow the order of the pushes above: 2 is the share count and 4 the class. A
    // field inserted earlier shifts them.
    fields[2].maximum = "5000";
    fields[4].allowed = "AI";
    const int count = static_cast<int>(fields.size());
    for (int i = 0; i < count; ++i) {
        tui::FieldDesc& f = fields[static_cast<std::size_t>(i)];
        // Adding count before the remainder keeps the index from going negative. With seven
        // fields, field 0 goes up to 6 and field 6 goes down to 0.
        f.up = f.left = static_cast<std::int16_t>((i + count - 1) % count);
        f.down = f.right = static_cast<std::int16_t>((i + 1) % count);
    }
    tui::allocFieldBuffers(console, fields);
    // `starts` and `labels` run parallel to `fields`; a new field needs an entry in both at the
    // same position, or the loops below read past their ends.
    const char* starts[] = {"", "BRK-", "150", "Acme Tools", "", "", "1234567"};
    const std::vector<std::string> labels = {"Date",  "Ticker",  "Shares", "Name",
                                             "Class", "Correct", "Volume"};
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) {
        tui::FieldDesc& f = fields[static_cast<std::size_t>(i)];
        f.current.assign(starts[i]);
        rows.push_back(f.row);
    }
    Screen screen{console, settings.colours};
    screen.draw(" Field Editor ", labels, rows);
    const store::ScreenColours& c = settings.colours;
    for (const tui::FieldDesc& f : fields)
        tui::redrawField(console, f.row, f.column, c.fieldFg, c.fieldBg, f.size, {},
                         f.current.view());

    int current = 0;
    for (;;) {
        tui::FieldDesc& f = fields[static_cast<std::size_t>(current)];
        int key = 0;
        int extended = tui::editField(console, settings, f, key);
        // The result becomes the field's current text whichever key ended the edit, Esc included.
        f.current.assign(f.result.view());
        std::string line = labels[static_cast<std::size_t>(current)] + ": " +
                           ending(extended, key) + " \"" + std::string(f.result.view()) + "\"";
        // Only the two numeric kinds have their value logged.
        if (f.type == 'I' || f.type == 'M') line += " " + number(f.value);
        screen.log(line);
        // The move is worked out after logging, so the edit that leaves the form has its line too.
        tui::FormMove move = tui::formMoveOf(extended, key);
        if (move == tui::FormMove::kEscape) break;
        if (move == tui::FormMove::kAccept) {
            // Accepting steps forward without wrapping, and on the last field it ends the form.
            // The ring links matter only to the other moves, which go through formTarget.
            if (current == count - 1) break;
            ++current;
        } else {
            current = tui::formTarget(f, move, current, 0, count - 1);
        }
    }
    // Both ways out of the loop arrive here, so the buffers are released once.
    tui::freeFieldBuffers(fields);
}

void runPrice(platform::Console& console, const tui::EditorSettings& settings) {
    Screen screen{console, settings.colours};
    const std::vector<std::string> labels = {"High"};
    // The same row is passed to editPrice below; change both together to keep the label beside its
    // entry.
    const int rows[] = {8};
    screen.draw(" Price Entry ", labels, rows);
    for (;;) {
        // Declared inside the loop, so each edit starts with an empty text instead of the previous
        // price.
        std::string text;
        int extended = 0, key = 0;
        double value = tui::editPrice(console, settings, extended, key, 8, kFieldColumn, 0, text,
                                      "Enter the day's High Price.");
        screen.log("High: " + ending(extended, key) + " \"" + text + "\" " + number(value));
        // Testing extended as well keeps an extended key whose code happens to be 27 from ending
        // the loop.
        if (extended == 0 && key == 27) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << "fieldshow: " << line.error << "\n";
        return 2;
    }
    bool form = !line.arguments.empty() && line.arguments[0] == "form";
    bool price = !line.arguments.empty() && line.arguments[0] == "price";
    // Only the first argument picks the mode; further ones are ignored. The same usage text serves
    // both cases, with exit status 0 when help was asked for and 2 when the mode is missing or
    // unknown.
    if (line.options.help || (!form && !price)) {
        std::cout << kUsage << platform::kOptionsHelp;
        return line.options.help ? 0 : 2;
    }
    // Opened only once the arguments are accepted, so the returns above have no console to finish.
    platform::Console console =
        platform::openConsole(line.options, platform::ConsoleKind::kTerminal);
    tui::EditorSettings settings;
    settings.colours = store::defaultScreenColours();
    if (form)
        runForm(console, settings);
    else
        runPrice(console, settings);
    // Both modes return here rather than exiting themselves, so the backend is finished whichever
    // one ran.
    console.backend->finish(console.video);
    return 0;
}
