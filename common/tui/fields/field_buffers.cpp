/*
 * Gives each field its two text buffers, current and result, and releases them again. The
 * allocator is passed in and reports failure with a null pointer, upon which allocFieldBuffers
 * ends the program instead of returning. FieldText keeps its text NUL-terminated within the
 * recorded size.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/tui/fields/field_desc.h"
#include "common/tui/screen.h"

namespace tui {

namespace {

constexpr const char* kNoMemoryText = "Unable to allocate memory to data field.";
constexpr int kNoMemoryExitCode = 1;

[[noreturn]] void endForLackOfMemory(platform::Console& console) {
    setCursor(console, 24, 0);
    writeCells(console, 80, ' ', 0, 7);
    putCentred(console, kNoMemoryText, 0, 7);
    // std::exit does not unwind the stack, so the backend is finished explicitly first.
    console.backend->finish(console.video);
    std::exit(kNoMemoryExitCode);
}

}  // namespace

std::unique_ptr<char[]> heapText(std::size_t bytes) {
    return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]);
}

// The old buffer goes first, so a failed call leaves no text and size 0.
bool FieldText::allocate(std::size_t bytes, Allocator allocator) {
    release();
    bytes_ = allocator(bytes);
    if (!bytes_) return false;
    size_ = bytes;
    if (size_ > 0) bytes_[0] = '\0';
    return true;
}

void FieldText::release() {
    bytes_.reset();
    size_ = 0;
}

std::string_view FieldText::view() const {
    if (!bytes_) return {};
    return {bytes_.get(), strnlen(bytes_.get(), size_)};
}

void FieldText::assign(std::string_view text) {
    if (!bytes_ || size_ == 0) return;
    // Without a NUL, find gives npos and min picks the whole length. One byte stays for the
    // terminator: size 9 keeps at most 8 characters.
    std::size_t length = std::min(text.find('\0'), text.size());
    length = std::min(length, size_ - 1);
    std::memcpy(bytes_.get(), text.data(), length);
    bytes_[length] = '\0';
}

void allocFieldBuffers(platform::Console& console, std::span<FieldDesc> fields,
                       FieldText::Allocator allocator) {
    for (FieldDesc& field : fields) {
        if (!field.current.allocate(field.size, allocator) ||
            !field.result.allocate(field.size, allocator))
            endForLackOfMemory(console);
    }
}

void freeFieldBuffers(std::span<FieldDesc> fields) {
    for (FieldDesc& field : fields) {
        field.current.release();
        field.result.release();
    }
}

}  // namespace tui
