// One input field of a maintenance form, the settings every edit reads, and the buffers behind
// a form's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/store/market_date.h"
#include "common/store/system_parameters.h"
#include "platform/console.h"

namespace tui {

// A text of a fixed number of bytes, the last kept for the terminating NUL, so it never holds
// more than size − 1 characters. Without a buffer it is empty and ignores assignments.
class FieldText {
  public:
    using Allocator = std::unique_ptr<char[]> (*)(std::size_t bytes);

    // Room for `bytes` bytes, emptied; false (and no buffer) when memory ran out.
    bool allocate(std::size_t bytes, Allocator allocator);
    void release();

    bool allocated() const { return bytes_ != nullptr; }
    std::size_t size() const { return size_; }  // bytes including the NUL; 0 without buffer
    std::string_view view() const;

    // Copies the text up to its first NUL, cut at size − 1 characters.
    void assign(std::string_view text);

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

// The heap, without throwing: nullptr when memory ran out.
std::unique_ptr<char[]> heapText(std::size_t bytes);

// One input field. The limit, picture, allowed and prompt texts are the screen's constants;
// the template is a text of its own because a date field without one is given one.
struct FieldDesc {
    std::int16_t row = 0;     // 0..23
    std::int16_t column = 0;  // first cell
    std::int16_t up = 0;      // field-table indexes the arrow keys lead to
    std::int16_t right = 0;
    std::int16_t down = 0;
    std::int16_t left = 0;
    std::int16_t required = 0;  // non-zero: may not be left empty
    std::uint16_t size = 0;     // bytes including the NUL; the field shows size − 1 cells
    char type = 'A';            // A B C D I M N P S T U
    std::int16_t help = 0;      // message shown on F1
    FieldText result;           // the edited text once an edit has ended
    FieldText current;          // the text an edit starts from
    std::string templateText;   // display mask; its punctuation is typed automatically (P, D)
    std::string_view picture;   // type P: the type letter of each position
    std::string_view allowed;   // type C: the characters that may be typed
    std::string_view maximum;   // types I, N, M: a larger value becomes this text (empty: none)
    std::string_view minimum;   // types I, N, M: a smaller value becomes this text (empty: none)
    std::string_view prompt;    // shown centred on row 24 during the edit
    double value = 0;           // types I, N, M: the number of the result
};

// What every edit reads besides its field: the colour pairs, the order of date texts, and
// what F1 does (nothing until a program binds it to its help pager).
struct EditorSettings {
    store::ScreenColours colours;
    std::string dateFormat{store::kDateFormat};
    std::function<void(int helpNumber)> help;
};

// Gives every field of the run its current and result texts of `size` bytes, both empty. When
// memory runs out the program cannot go on: row 24 shows "Unable to allocate memory to data
// field." in black on white and the program ends with exit code 1.
void allocFieldBuffers(platform::Console& console, std::span<FieldDesc> fields,
                       FieldText::Allocator allocator = heapText);

// Releases the current and result texts of every field of the run.
void freeFieldBuffers(std::span<FieldDesc> fields);

}  // namespace tui
