#include "common/tui/fields/field_editing.h"

#include <algorithm>

#include "common/tui/fields/field_checks.h"

namespace tui {

namespace {

// The types whose first character typed at the start replaces the whole old text.
bool replacesAtStart(char type) {
    return std::string_view("BIMNST").find(type) != std::string_view::npos;
}

int lengthOf(const std::string& text) {
    return static_cast<int>(text.size());
}

// The first punctuation position q >= from with q < limit, or −1.
int punctuationFrom(std::string_view templateText, int from, int limit) {
    for (int q = std::max(from, 0); q < limit; ++q)
        if (isTemplatePunctuation(templateText, q)) return q;
    return -1;
}

// Insert mode in a template segment [0, q): the characters from p on move right and the one
// at q − 1 drops out, so the punctuation at q stays where it is.
void insertInSegment(std::string& text, int p, int q, char ch) {
    int length = lengthOf(text);
    if (length >= q) text.erase(static_cast<std::size_t>(q - 1), 1);
    text.insert(static_cast<std::size_t>(p), 1, ch);
}

}  // namespace

bool storeChar(EditBuffer& buffer, char ch, char type, std::string_view templateText, int size) {
    std::string& text = buffer.text;
    int p = std::clamp(buffer.position, 0, lengthOf(text));
    int last = size - 1;
    bool emptied = false;
    int q = -1;
    if (buffer.insert && hasTemplateRules(type)) {
        q = punctuationFrom(templateText, p, last);
        if (q < 0) q = last;
    }
    if (q >= 0 && p + 1 < q) {
        insertInSegment(text, p, q, ch);
    } else if (!buffer.insert || lengthOf(text) >= last || hasTemplateRules(type)) {
        if (replacesAtStart(type) && p == 0) {
            emptied = !text.empty();
            text.clear();
        }
        buffer.insert = false;
        if (p < lengthOf(text))
            text[static_cast<std::size_t>(p)] = ch;
        else
            text.push_back(ch);
    } else {
        text.insert(static_cast<std::size_t>(p), 1, ch);
    }
    buffer.position = p + 1;
    return emptied;
}

void deleteChar(EditBuffer& buffer, int position, char type, std::string_view templateText,
                int size) {
    std::string& text = buffer.text;
    int length = lengthOf(text);
    if (position < 0 || position >= length) return;
    if (!hasTemplateRules(type)) {
        text.erase(static_cast<std::size_t>(position), 1);
        return;
    }
    int q = punctuationFrom(templateText, position, std::min(size - 1, length));
    if (q < 0) {
        text.erase(static_cast<std::size_t>(position), 1);
        text.push_back(' ');
        return;
    }
    // The segment closes up towards the cursor; its last cell before the punctuation empties.
    // On the punctuation itself that is the cell left of it.
    if (q == 0) return;
    for (int i = position; i < q - 1; ++i)
        text[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i + 1)];
    text[static_cast<std::size_t>(q - 1)] = ' ';
}

void deleteToEnd(EditBuffer& buffer, char type, std::string_view templateText, int size) {
    std::string& text = buffer.text;
    int p = std::clamp(buffer.position, 0, lengthOf(text));
    if (!hasTemplateRules(type)) {
        text.resize(static_cast<std::size_t>(p));
        return;
    }
    int q = punctuationFrom(templateText, p, std::min(size - 1, lengthOf(text)));
    if (q >= 0) {
        std::fill(text.begin() + p, text.begin() + q, ' ');
        return;
    }
    int width = std::max(size - 1, p);
    text.resize(static_cast<std::size_t>(width), ' ');
    std::fill(text.begin() + p, text.end(), ' ');
}

int wordRight(std::string_view text, int position) {
    int length = static_cast<int>(text.size());
    int p = std::clamp(position, 0, length);
    while (p < length && text[static_cast<std::size_t>(p)] != ' ')
        ++p;
    while (p < length && text[static_cast<std::size_t>(p)] == ' ')
        ++p;
    return p;
}

int wordLeft(std::string_view text, int position) {
    int length = static_cast<int>(text.size());
    if (length == 0) return 0;
    int p = std::clamp(position - 1, 0, length - 1);
    while (p > 0 && text[static_cast<std::size_t>(p)] == ' ')
        --p;
    while (p > 0 && text[static_cast<std::size_t>(p)] != ' ')
        --p;
    if (p > 0) ++p;
    return p;
}

}  // namespace tui
