// Opening and closing a keyed pair: to change it (NAME.JNL beside it, a journal found there
// played back, the header stamped) or only to read it.
#pragma once

#include <string_view>

namespace store {

struct KeyedFileState;

// `O`: the data handle, −(DOS error) when a file can neither be opened nor created, or
// kJournalNeedsRecovery when a journal found cannot be played back. Nothing is left open after
// a failure.
[[nodiscard]] int openPairToChange(KeyedFileState& state, std::string_view baseName);

// openKeyedFileToRead (keyed_file.h).
[[nodiscard]] int openPairToRead(KeyedFileState& state, std::string_view baseName);

// Closes the files; the journal is removed unless `keepJournal` (it holds a change the files
// still need undone). 0, or the first DOS error.
[[nodiscard]] int closePair(KeyedFileState& state, bool keepJournal = false);

// Loads the root table from the header without stamping it; false when it cannot be read.
[[nodiscard]] bool readRootTable(KeyedFileState& state);

}  // namespace store
