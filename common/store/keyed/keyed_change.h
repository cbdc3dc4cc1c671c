// One change of a keyed file (an S, a D, the stamp of an open) made whole or not at all: the
// blocks it writes are collected in memory first, reads during it see them, and the commit
// writes them under the rollback journal (keyed_journal.h). Reads of the pair outside a change
// go to the disk through the same functions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/keyed/keyed_journal.h"

namespace store {

struct KeyedFileState;

struct PendingBlock {
    StoredFile file = StoredFile::kIndex;
    long block = 0;  // from 1; it starts at (block − 1) × its size
    std::vector<std::uint8_t> bytes;
};

struct KeyedChange {
    bool open = false;
    bool failed = false;               // a read during it failed: it is dropped, never written
    std::array<long, 2> diskLength{};  // each file's length before the change, by StoredFile
    std::array<long, 2> length{};      // and as the change leaves it
    std::vector<PendingBlock> blocks;  // in the order written; a later one wins where they overlap
};

// Starts a change; false (and nothing started) when the files' lengths cannot be read.
[[nodiscard]] bool beginChange(KeyedFileState& state);

// Block `block` (from 1) of the size of `buffer`: the bytes of the open change where it wrote
// them, else the disk's. The count read: the buffer's size, fewer at the end of the file (the
// rest left as it was), 0 past it; −1 when the read failed, which also fails an open change.
[[nodiscard]] long readStored(KeyedFileState& state, StoredFile file, long block, Bytes buffer);

// Into the open change; nothing reaches the disk before the commit, and outside a change
// nothing is written at all.
void writeStored(KeyedFileState& state, StoredFile file, long block, ConstBytes bytes);

// Writes the open change: the journal of the old bytes, forced; the blocks, both files forced;
// the journal invalidated. 0 when done (also for a change that wrote nothing), kReadFailed when
// a read of the change failed (nothing written), kWriteFailed when a write or a force failed:
// the files are then put back as they were, or, when even that fails, they are closed and the
// journal left beside them puts them back at the next open.
[[nodiscard]] int commitChange(KeyedFileState& state);

// Forgets the open change without writing anything.
void dropChange(KeyedFileState& state);

// What an open finds in the journal beside the pair.
enum class JournalFinding {
    kNone,        // no journal, a zero or torn one, or one whose change was completed
    kUnfinished,  // a change the files do not hold whole: it must be played back
    kUnreadable,  // the journal or the pair cannot be read
};
[[nodiscard]] JournalFinding inspectJournal(KeyedFileState& state, int journalHandle,
                                            Journal& journal);

// Puts back the old bytes and lengths of `journal` and forces both files; false when a write,
// cut or force fails.
[[nodiscard]] bool playBack(KeyedFileState& state, const Journal& journal);

// Zeroes the journal's header, not forced (see keyed_change.cpp); false when the write failed.
[[nodiscard]] bool retireJournal(KeyedFileState& state);

}  // namespace store
