#include "common/store/keyed/keyed_change.h"

#include <algorithm>
#include <limits>

#include "common/store/block_io.h"
#include "common/store/keyed/keyed_file.h"
#include "common/store/keyed/keyed_open.h"
#include "platform/file_services.h"

namespace store {
namespace {

constexpr std::array<StoredFile, 2> kFiles{StoredFile::kIndex, StoredFile::kData};

std::size_t slot(StoredFile file) {
    return static_cast<std::size_t>(file);
}

int handleOf(const KeyedFileState& state, StoredFile file) {
    return file == StoredFile::kIndex ? state.indexHandle : state.dataHandle;
}

long startOf(long block, std::size_t size) {
    return (block - 1) * static_cast<long>(size);
}

long endOf(const PendingBlock& p) {
    return startOf(p.block, p.bytes.size()) + static_cast<long>(p.bytes.size());
}

// A block straight from the disk: the count read, or −1 when fewer bytes came than the file
// holds there (`length` is the file's length, or −1 to ask for it).
long readDisk(int handle, long block, Bytes buffer, long length) {
    const long size = static_cast<long>(buffer.size());
    const long got = readBlock(handle, block, buffer);
    if (got == size) return got;
    if (length < 0) length = platform::fileLength(handle);
    if (length < 0) return -1;
    return got < std::clamp(length - startOf(block, buffer.size()), 0L, size) ? -1 : got;
}

// A block of the pair as the disk holds it (see readDisk); an index block from the kept copy
// when it was read before.
long readPair(KeyedFileState& state, StoredFile file, long block, Bytes buffer, long length) {
    const bool node = file == StoredFile::kIndex && buffer.size() == kNodeSize;
    if (node) {
        if (auto kept = state.nodes.find(block); kept != state.nodes.end()) {
            std::copy(kept->second.begin(), kept->second.end(), buffer.begin());
            return static_cast<long>(kNodeSize);
        }
    }
    const long got = readDisk(handleOf(state, file), block, buffer, length);
    if (node && got == static_cast<long>(kNodeSize)) {
        IndexNode copy{};
        std::copy(buffer.begin(), buffer.end(), copy.begin());
        state.nodes.emplace(block, copy);
    }
    return got;
}

// A block the change wrote to the disk: the kept copy of an index block follows it.
void keepWritten(KeyedFileState& state, const PendingBlock& p) {
    if (p.file != StoredFile::kIndex) return;
    if (p.bytes.size() != kNodeSize) {
        state.nodes.clear();
        return;
    }
    IndexNode& kept = state.nodes[p.block];
    std::copy(p.bytes.begin(), p.bytes.end(), kept.begin());
}

// Copies into `buffer` (the range from `start`) the part of `p` that overlaps it.
void overlay(const PendingBlock& p, long start, Bytes buffer) {
    const long from = std::max(start, startOf(p.block, p.bytes.size()));
    const long to = std::min(start + static_cast<long>(buffer.size()), endOf(p));
    for (long at = from; at < to; ++at)
        buffer[static_cast<std::size_t>(at - start)] =
            p.bytes[static_cast<std::size_t>(at - startOf(p.block, p.bytes.size()))];
}

}  // namespace

// The journal's header zeroed. Not forced: should a power loss take the zero, the next boot
// finds the journal of a change the files hold whole, which inspectJournal leaves alone.
bool retireJournal(KeyedFileState& state) {
    const std::array<std::uint8_t, kJournalHeaderSize> zero{};
    if (writeBlock(state.journalHandle, 1, zero) != static_cast<long>(zero.size())) return false;
    state.journalUnforced = true;
    return true;
}

namespace {

int rollBack(KeyedFileState& state, const Journal& journal) {
    if (playBack(state, journal)) {
        // With the old bytes back, a journal left valid changes nothing when played again.
        static_cast<void>(retireJournal(state));
        return kWriteFailed;
    }
    // The files are torn and cannot be mended now: nothing may read them until the next open
    // plays the journal back. The change has failed already; a close failing too adds nothing.
    static_cast<void>(closePair(state, true));
    return kWriteFailed;
}

// The journal of the open change: every block's old bytes from the disk and its bytes as the
// change leaves it; false when a read fails.
bool journalOf(KeyedFileState& state, Journal& journal) {
    const KeyedChange& c = state.change;
    constexpr long kMaxLength = std::numeric_limits<std::uint32_t>::max();
    for (StoredFile f : kFiles) {
        if (c.length[slot(f)] > kMaxLength) return false;
        journal.lengthBefore[slot(f)] = static_cast<std::uint32_t>(c.diskLength[slot(f)]);
        journal.lengthAfter[slot(f)] = static_cast<std::uint32_t>(c.length[slot(f)]);
    }
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        const PendingBlock& p = c.blocks[i];
        JournalEntry e;
        e.file = p.file;
        e.offset = static_cast<std::uint32_t>(startOf(p.block, p.bytes.size()));
        e.size = static_cast<std::uint32_t>(p.bytes.size());
        std::vector<std::uint8_t> after(p.bytes.size(), 0);
        if (readStored(state, p.file, p.block, after) < 0) return false;
        e.after = fnv1a(after);
        e.old.assign(p.bytes.size(), 0);
        long kept = readPair(state, p.file, p.block, e.old, c.diskLength[slot(p.file)]);
        if (kept < 0) return false;
        e.old.resize(static_cast<std::size_t>(kept));
        journal.entries.push_back(std::move(e));
    }
    return true;
}

}  // namespace

bool beginChange(KeyedFileState& state) {
    state.change = KeyedChange{};
    const long index = platform::fileLength(state.indexHandle);
    const long data = platform::fileLength(state.dataHandle);
    if (index < 0 || data < 0) return false;
    state.change.open = true;
    state.change.diskLength = {index, data};
    state.change.length = state.change.diskLength;
    return true;
}

long readStored(KeyedFileState& state, StoredFile file, long block, Bytes buffer) {
    KeyedChange& c = state.change;
    if (block < 1) return 0;
    if (!c.open) return readPair(state, file, block, buffer, -1);
    const long start = startOf(block, buffer.size());
    const long end = start + static_cast<long>(buffer.size());
    // The latest write that covers the whole block spares the disk.
    std::size_t from = c.blocks.size();
    for (std::size_t i = c.blocks.size(); i-- > 0;) {
        const PendingBlock& p = c.blocks[i];
        if (p.file == file && startOf(p.block, p.bytes.size()) <= start && endOf(p) >= end) {
            from = i;
            break;
        }
    }
    if (from == c.blocks.size()) {
        from = 0;
        const long got = readPair(state, file, block, buffer, c.diskLength[slot(file)]);
        if (got < 0) {
            c.failed = true;
            return -1;
        }
        // Between the file's end on the disk and its end after the change it reads as zeros.
        for (long at = start + got; at < std::min(end, c.length[slot(file)]); ++at)
            buffer[static_cast<std::size_t>(at - start)] = 0;
    }
    for (std::size_t i = from; i < c.blocks.size(); ++i)
        if (c.blocks[i].file == file) overlay(c.blocks[i], start, buffer);
    return std::clamp(c.length[slot(file)] - start, 0L, static_cast<long>(buffer.size()));
}

void writeStored(KeyedFileState& state, StoredFile file, long block, ConstBytes bytes) {
    KeyedChange& c = state.change;
    if (!c.open || block < 1) return;
    const long start = startOf(block, bytes.size());
    const long end = start + static_cast<long>(bytes.size());
    bool merged = false;
    for (std::size_t i = c.blocks.size(); i-- > 0;) {
        PendingBlock& p = c.blocks[i];
        if (p.file != file || endOf(p) <= start || startOf(p.block, p.bytes.size()) >= end)
            continue;
        // The same block written again takes its place, unless another write lies over it.
        if (p.block == block && p.bytes.size() == bytes.size()) {
            std::copy(bytes.begin(), bytes.end(), p.bytes.begin());
            merged = true;
        }
        break;
    }
    if (!merged)
        c.blocks.push_back({file, block, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    c.length[slot(file)] = std::max(c.length[slot(file)], end);
}

void dropChange(KeyedFileState& state) {
    state.change = KeyedChange{};
}

int commitChange(KeyedFileState& state) {
    if (!state.change.open || state.change.failed) {
        dropChange(state);
        return kReadFailed;
    }
    if (state.change.blocks.empty()) {
        dropChange(state);
        return 0;
    }
    Journal journal;
    journal.boot = state.boot;
    const bool read = journalOf(state, journal);
    const KeyedChange c = std::move(state.change);
    dropChange(state);
    if (!read) return kReadFailed;
    if (state.journalHandle < 0) return kOpenedToRead;

    // Force 1: the old bytes must be on the disk before any block is overwritten, since the
    // system may write a changed block back at any moment after that.
    const std::vector<std::uint8_t> bytes = encodeJournal(journal);
    if (writeBlock(state.journalHandle, 1, bytes) != static_cast<long>(bytes.size()) ||
        platform::flushHandle(state.journalHandle) != 0) {
        // No block was touched: a journal left valid holds the files' own bytes.
        static_cast<void>(retireJournal(state));
        return kWriteFailed;
    }
    for (const PendingBlock& p : c.blocks) {
        if (writeBlock(handleOf(state, p.file), p.block, p.bytes) !=
            static_cast<long>(p.bytes.size()))
            return rollBack(state, journal);
        keepWritten(state, p);
    }
    // Forces 2 and 3, of the files the change wrote: it must be on the disk before its journal
    // is invalidated, or a power loss could keep half of it with nothing left to undo it. This
    // is also what makes a change that returned outlast a power loss.
    for (StoredFile f : kFiles) {
        bool wrote = std::any_of(c.blocks.begin(), c.blocks.end(),
                                 [f](const PendingBlock& p) { return p.file == f; });
        if (wrote && platform::flushHandle(handleOf(state, f)) != 0)
            return rollBack(state, journal);
    }
    // A journal that stays valid would be played back in this boot: the change is undone then
    // rather than reported as made.
    return retireJournal(state) ? 0 : rollBack(state, journal);
}

JournalFinding inspectJournal(KeyedFileState& state, int journalHandle, Journal& journal) {
    std::array<std::uint8_t, kJournalHeaderSize> header{};
    const long got = readDisk(journalHandle, 1, header, -1);
    if (got < 0) return JournalFinding::kUnreadable;
    const std::uint32_t size =
        got == static_cast<long>(header.size()) ? announcedJournalSize(header) : 0;
    if (size < kJournalHeaderSize || size > kMaxJournalSize) return JournalFinding::kNone;
    std::vector<std::uint8_t> bytes(size, 0);
    const long all = readDisk(journalHandle, 1, bytes, -1);
    if (all < 0) return JournalFinding::kUnreadable;
    bytes.resize(static_cast<std::size_t>(all));
    std::optional<Journal> found = decodeJournal(bytes);
    if (!found) return JournalFinding::kNone;

    // From an earlier boot, a change whose every block and length the files hold was completed;
    // only its journal's invalidation did not reach the disk before the power went.
    bool whole = found->boot == 0 || found->boot != state.boot;
    for (StoredFile f : kFiles) {
        const long length = platform::fileLength(handleOf(state, f));
        if (length < 0) return JournalFinding::kUnreadable;
        whole = whole && length == static_cast<long>(found->lengthAfter[slot(f)]);
    }
    for (const JournalEntry& e : found->entries) {
        if (!whole) break;
        std::vector<std::uint8_t> now(e.size, 0);
        const long read = readDisk(handleOf(state, e.file), e.offset / e.size + 1, now, -1);
        if (read < 0) return JournalFinding::kUnreadable;
        whole = read == static_cast<long>(e.size) && fnv1a(now) == e.after;
    }
    if (whole) return JournalFinding::kNone;
    journal = std::move(*found);
    return JournalFinding::kUnfinished;
}

bool playBack(KeyedFileState& state, const Journal& journal) {
    state.nodes.clear();  // the old bytes come back, and the files may be cut
    for (const JournalEntry& e : journal.entries) {
        if (e.old.empty()) continue;  // wholly past the old end: the cut below removes it
        // Bytes past the old end are padding, cut off below.
        std::vector<std::uint8_t> block(e.size, 0);
        std::copy(e.old.begin(), e.old.end(), block.begin());
        if (writeBlock(handleOf(state, e.file), e.offset / e.size + 1, block) !=
            static_cast<long>(block.size()))
            return false;
    }
    for (StoredFile f : kFiles) {
        const int handle = handleOf(state, f);
        const long length = platform::fileLength(handle);
        const long before = journal.lengthBefore[slot(f)];
        if (length < 0 || (length != before && platform::truncateFile(handle, before) != 0))
            return false;
    }
    // The old bytes must be on the disk before the journal that holds them may go.
    return platform::flushHandle(state.indexHandle) == 0 &&
           platform::flushHandle(state.dataHandle) == 0;
}

}  // namespace store
