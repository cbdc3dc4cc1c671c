/*
 * Turns the text form of a message catalogue into messages and a list of faults. A single-use
 * parser walks the text line by line: directives open a message or change the window and the
 * limit, other lines collect in the current message, and ending that message checks it and files
 * it by number. A message copies the window as it starts, and the limit is read as its lines
 * arrive and again as it ends, so both have to stand before the messages they govern. A fault does
 * not stop the reading; it is noted with its line.
 */
#include "tools/msgc/message_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "common/tui/messages/message_format.h"
#include "platform/cp437.h"

namespace msgc {

// `inner` leaves out the two frame columns. Columns 1 and 70 give 68 inside and 66 of text;
// columns 10 and 13 give 2 inside, which are returned whole.
int textWidthOf(const Window& window) {
    int inner = window.right - window.left - 1;
    return inner > 2 ? inner - 2 : inner;
}

namespace {

constexpr int kPromptRow = 24;  // the help line: the pager's texts stand there
constexpr int kLastColumn = 79;
constexpr int kMostLines = 255;  // the index entry keeps the count in one byte

// Tabs count as blanks here, so a line of nothing but tabs is a blank line and is not reported as
// holding a tab.
std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first word of `text` and the rest after the blanks that follow it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    // A search that finds nothing gives npos, on which substr would throw; min turns it into the
    // end of the text. Words part at spaces alone.
    text = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
    std::size_t end = std::min(text.size(), text.find(' '));
    std::string_view rest = text.substr(end);
    rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
    return {text.substr(0, end), rest};
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    // Trimming first puts a word at the front, so `text` shrinks on each pass and the loop ends.
    while (!(text = trimmed(text)).empty()) {
        auto [word, rest] = splitWord(text);
        out.push_back(word);
        text = rest;
    }
    return out;
}

std::optional<int> number(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be the number: "12x" stops short of the end, and an empty word or a
    // value too large for int sets the error. Negative numbers pass, so callers check the range.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<int> frameStyle(std::string_view word) {
    for (int style = 0; style < 6; ++style)
        if (word == kFrameNames[style]) return style;
    std::optional<int> style = number(word);
    if (style && *style >= 0 && *style < 6) return style;
    return std::nullopt;
}

// The text is viewed, not copied, so it must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParsedSource run() {
        std::size_t at = 0;
        // `at` may equal the size: text that is empty or ends in a newline gives one last empty
        // line, which adds nothing to a message.
        while (at <= text_.size()) {
            std::size_t end = std::min(text_.size(), text_.find('\n', at));
            std::string_view line = text_.substr(at, end - at);
            // Without this a blank line of a CRLF source would not count as blank, and toCp437
            // would refuse the '\r' as a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            take(line);
            if (end == text_.size()) break;
            at = end + 1;
        }
        endMessage();
        // The map runs in ascending key order, which puts the messages in number order whatever
        // their order in the source.
        for (auto& [n, message] : messages_)
            result_.catalogue.messages.push_back(std::move(message));
        return std::move(result_);
    }

  private:
    enum class State { kOutside, kHeader, kText };

    // A `line` of 0 means the line being read. Faults found as a message ends pass its sourceLine,
    // since the parser may by then stand on a later line.
    void error(std::string text, int line = 0) {
        result_.errors.push_back({line ? line : lineNumber_, std::move(text)});
    }

    void take(std::string_view line) {
        // Comments are skipped in any state, so one between text lines neither ends the message
        // nor touches the blanks being counted. An indented '#' or '@' is text.
        if (!line.empty() && line.front() == '#') return;
        if (!line.empty() && line.front() == '@') return directive(line.substr(1));
        if (state_ == State::kOutside) {
            if (!trimmed(line).empty()) error("text outside a message: start it with @message");
            return;
        }
        // Blank lines inside a message are kept, those at its end dropped; a lone "\\" is
        // an empty line that is kept wherever it stands.
        if (trimmed(line).empty()) {
            // Blanks are counted until a further text line shows them to be inside the message.
            // Those between @message and its first text line are dropped.
            if (state_ == State::kText) ++pendingBlanks_;
            return;
        }
        // One backslash goes, after the tests it is there to get past: "\@ x" becomes "@ x".
        if (line.front() == '\\') line.remove_prefix(1);
        std::optional<std::string> bytes = toCp437(line);
        if (!bytes) return;
        current_.lines.insert(current_.lines.end(), pendingBlanks_, std::string());
        pendingBlanks_ = 0;
        std::size_t room = roomFor(current_);
        if (current_.number != 0 && bytes->size() > room)
            error("message " + std::to_string(current_.number) + ", line " +
                  std::to_string(current_.lines.size() + 1) + ": a line of " +
                  std::to_string(bytes->size()) + " characters, more than the " +
                  std::to_string(room) + " it has room for");
        current_.lines.push_back(std::move(*bytes));
        state_ = State::kText;
    }

    // The line in code page 437, or an error for a character it does not have.
    std::optional<std::string> toCp437(std::string_view line) {
        // Each character becomes one byte, so the size of the result is its number of characters,
        // which the length checks rely on.
        std::string out;
        std::size_t pos = 0;
        while (pos < line.size()) {
            char32_t u = platform::nextUtf8(line, pos);
            std::optional<std::uint8_t> c =
                u < 0x20 || u == 0x7F ? std::nullopt : platform::unicodeToCp437(u);
            if (!c) {
                error(u == '\t' ? "a tab: lay text out with blanks"
                                : "a character that code page 437 does not have");
                return std::nullopt;
            }
            out += static_cast<char>(*c);
        }
        return out;
    }

    void directive(std::string_view line) {
        auto [name, rest] = splitWord(line);
        if (name == "message") return startMessage(rest);
        // These two act on the message in hand and so do not end it; one that comes too late is
        // reported and the message goes on.
        if (name == "head" || name == "count") {
            if (state_ != State::kHeader) {
                error("@" + std::string(name) + " belongs right after @message");
                return;
            }
            // `rest` has lost its leading blanks, which are part of a header line, so head gets
            // the raw remainder.
            if (name == "head") return head(line.substr(name.size()));
            return count(rest);
        }
        // Closing the message first has it checked against the limit it was read under. An unknown
        // directive closes it too, and text after that is outside a message.
        endMessage();
        if (name == "window") return window(rest);
        if (name == "limit") return limit(rest);
        if (name == "catalogue") {
            result_.catalogue.name = std::string(trimmed(rest));
            return;
        }
        error("unknown directive @" + std::string(name));
    }

    void startMessage(std::string_view rest) {
        endMessage();
        auto [word, title] = splitWord(rest);
        std::optional<int> n = number(word);
        if (!n || *n < 1 || *n > kHighestMessageNumber) {
            error("@message wants a number from 1 to " + std::to_string(kHighestMessageNumber));
            // Number 0 marks the message as refused: its lines are not reported as text outside a
            // message, and endMessage discards it.
            state_ = State::kHeader;  // its text is read and dropped
            current_ = SourceMessage{};
            return;
        }
        current_ = SourceMessage{};
        current_.number = *n;
        current_.sourceLine = lineNumber_;
        current_.window = window_;
        std::optional<std::string> bytes = toCp437(trimmed(title));
        if (bytes && bytes->size() > tui::kTitleLength)
            error("a title of more than " + std::to_string(tui::kTitleLength) + " characters");
        current_.headerLine = std::string(kHeaderBlanks, ' ') + bytes.value_or("");
        if (!window_.set) error("no @window before this message");
        state_ = State::kHeader;
    }

    void head(std::string_view rest) {
        // One blank parts the directive from its text; two blanks after @head leave one in front
        // of the header line.
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (std::optional<std::string> bytes = toCp437(rest)) current_.headerLine = *bytes;
        if (current_.headerLine.size() > tui::kMaxLineLength)
            error("a header line of more than 84 characters");
    }

    void count(std::string_view rest) {
        std::optional<int> n = number(trimmed(rest));
        if (!n || *n < 0 || *n > kMostLines)
            error("@count wants a number from 0 to " + std::to_string(kMostLines));
        else
            current_.lineCount = *n;
    }

    void window(std::string_view rest) {
        std::vector<std::string_view> w = words(rest);
        // Four words leave the frame at 1, single. With a wrong number of words the four places
        // stay empty, and that raises the error.
        std::optional<int> style = w.size() == 5 ? frameStyle(w[4]) : std::optional<int>(1);
        std::optional<int> top, left, bottom, right;
        if (w.size() == 4 || w.size() == 5)
            top = number(w[0]), left = number(w[1]), bottom = number(w[2]), right = number(w[3]);
        if (!top || !left || !bottom || !right || !style) {
            error(
                "@window wants TOP LEFT BOTTOM RIGHT and a frame (none, single, double, "
                "mixed, blank, corners or 0..5)");
            return;
        }
        Window next{*top, *left, *bottom, *right, *style, true};
        // The frame takes the rows TOP and BOTTOM themselves, so 14 and 16 leave row 15. A refused
        // window leaves `window_` as it was.
        if (next.top < 0 || next.bottom >= kPromptRow || next.bottom - next.top < 2)
            error(
                "a window's rows: 0 <= TOP, BOTTOM <= 23 (row 24 is the help line), and at "
                "least one row between them");
        else if (next.left < 0 || next.right > kLastColumn || next.right - next.left < 2)
            error(
                "a window's columns: 0 <= LEFT, RIGHT <= 79, and at least one column "
                "between them");
        else
            window_ = next;
    }

    void limit(std::string_view rest) {
        std::vector<std::string_view> w = words(rest);
        std::optional<int> lines = w.size() == 2 ? number(w[0]) : std::nullopt;
        std::optional<int> columns = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!lines || !columns || *lines < 1 || *columns < 1) {
            error("@limit wants LINES COLUMNS, both above 0");
            return;
        }
        result_.catalogue.limitLines = *lines;
        result_.catalogue.limitColumns = *columns;
    }

    void endMessage() {
        if (state_ == State::kOutside) return;
        state_ = State::kOutside;
        SourceMessage message = std::move(current_);
        current_ = SourceMessage{};
        // Blanks still counted here stood at the message's end; resetting the count is what drops
        // them.
        pendingBlanks_ = 0;
        if (message.number == 0) return;
        if (check(message)) {
            // emplace keeps the message given first. The int members can still be read after the
            // move, since moving an int copies it.
            if (!messages_.emplace(message.number, std::move(message)).second)
                error("message " + std::to_string(message.number) + " is given twice",
                      message.sourceLine);
        }
    }

    // The characters a line of the message may have: what its window's text area holds,
    // within the catalogue's limit and the format's 84.
    std::size_t roomFor(const SourceMessage& m) const {
        // An unset window gives a width of -1, which would become a huge size_t without the max.
        std::size_t width = static_cast<std::size_t>(std::max(0, textWidthOf(m.window)));
        const CatalogueSource& c = result_.catalogue;
        if (c.limitColumns > 0) width = std::min(width, static_cast<std::size_t>(c.limitColumns));
        return std::min(width, tui::kMaxLineLength);
    }

    bool check(const SourceMessage& m) {
        std::string which = "message " + std::to_string(m.number) + ": ";
        std::size_t before = result_.errors.size();
        const CatalogueSource& c = result_.catalogue;
        int rows = m.window.bottom - m.window.top - 1;
        if (c.limitLines > 0 && static_cast<int>(m.lines.size()) > c.limitLines)
            error(which + std::to_string(m.lines.size()) + " lines, more than the " +
                      std::to_string(c.limitLines) + " of @limit",
                  m.sourceLine);
        if (m.lines.size() > static_cast<std::size_t>(kMostLines))
            error(which + "more than 255 lines", m.sourceLine);
        // @window accepts no window without a row inside, so this catches a message that has no
        // window, which startMessage has already reported.
        if (rows < 1) return false;
        std::size_t title = tui::titleOf(m.headerLine).size();
        // Unlike the text lines, the title may use the margins: columns 10 and 13 leave 2, too few
        // for "Wide".
        if (title > static_cast<std::size_t>(m.window.right - m.window.left - 1))
            error(which + "the title is wider than the window", m.sourceLine);
        if (c.limitColumns > 0 && m.headerLine.size() > static_cast<std::size_t>(c.limitColumns))
            error(which + "the header line is longer than the " + std::to_string(c.limitColumns) +
                      " characters of @limit",
                  m.sourceLine);
        return result_.errors.size() == before;
    }

    std::string_view text_;
    int lineNumber_ = 0;
    State state_ = State::kOutside;
    Window window_;
    SourceMessage current_;
    std::size_t pendingBlanks_ = 0;
    std::map<int, SourceMessage> messages_;
    ParsedSource result_;
};

}  // namespace

ParsedSource parseMessageSource(std::string_view text) {
    return Parser(text).run();
}

}  // namespace msgc
