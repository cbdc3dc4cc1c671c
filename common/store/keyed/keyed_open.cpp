#include "common/store/keyed/keyed_open.h"

#include <algorithm>
#include <string>

#include "common/store/keyed/keyed_file.h"
#include "common/store/keyed/keyed_file_tree.h"
#include "common/store/market_date.h"
#include "platform/file_services.h"

namespace store {
namespace {

struct Opened {
    int handle = -1;
    bool created = false;
};

// An existing file, else a new empty one; the data file's block of zeros is written with the
// first stamp, under the journal.
Opened openOrCreate(const std::string& path) {
    int handle = platform::openFile(path, platform::Access::kReadWrite);
    if (handle >= 0) return {handle, false};
    handle = platform::createFile(path);
    return {handle, handle >= 0};
}

std::string journalPath(const KeyedFileState& state) {
    return state.baseName + ".JNL";
}

bool hasSignature(const IndexNode& header) {
    return std::equal(kKeyedFileSignature.begin(), kKeyedFileSignature.end(),
                      header.begin() + kHeaderSignatureAt);
}

void takeRoots(KeyedFileState& state, const IndexNode& header) {
    for (std::size_t k = 0; k < state.roots.size(); ++k)
        state.roots[k] = hasSignature(header) ? readUnsigned16(header, kHeaderRootsAt + 2 * k) : 0;
    state.rootsRead = true;
}

// The header read (laid anew when it lacks the signature), stamped with the date and time of
// this open and written back as a change of its own, so that a torn header cannot lose the
// roots. 0, or the refusal of the change.
int stampHeader(KeyedFileState& state) {
    if (!beginChange(state)) return kReadFailed;
    IndexNode header{};
    if (!readHeader(state, header)) {
        dropChange(state);
        return kReadFailed;
    }
    if (!hasSignature(header)) {
        header.fill(0);
        writeSigned16(header, kHeaderNextBlockAt, kFirstNodeBlock);
        writeSigned16(header, kHeaderFreeBlockAt, 0);
        writeSigned16(header, kHeaderNextRecordAt, kFirstRecord);
        writeSigned16(header, kHeaderFreeRecordAt, 0);
        writeSigned16(header, kHeaderZeroWordAt, 0);
        putTextField(header, kHeaderCreatedAt, dateStamp(), kStampWidth);
        std::copy(kKeyedFileSignature.begin(), kKeyedFileSignature.end(),
                  header.begin() + kHeaderSignatureAt);
    }
    putTextField(header, kHeaderOpenDateAt, dateStamp(), kStampWidth);
    putTextField(header, kHeaderOpenTimeAt, timeStamp(), kStampWidth);
    writeHeader(state, header);
    // A new data file starts as one block of zeros, whatever the record length.
    if (state.change.diskLength[static_cast<std::size_t>(StoredFile::kData)] == 0)
        writeStored(state, StoredFile::kData, 1, IndexNode{});
    takeRoots(state, header);
    return commitChange(state);
}

// An open that fails leaves nothing open; its own failure is what the caller hears of.
int failOpen(KeyedFileState& state, int result, bool keepJournal = true) {
    static_cast<void>(closePair(state, keepJournal));
    return result;
}

// The boot identity as the journal holds it; 0 when the system does not tell it.
std::uint64_t bootOf() {
    const std::string boot = platform::bootIdentity();
    if (boot.empty()) return 0;
    return fnv1a(std::span(reinterpret_cast<const std::uint8_t*>(boot.data()), boot.size()));
}

}  // namespace

int openPairToChange(KeyedFileState& state, std::string_view baseName) {
    state.baseName = std::string(baseName);
    state.readOnly = false;
    state.boot = bootOf();
    const Opened data = openOrCreate(state.baseName + ".DAT");
    const Opened index = openOrCreate(state.baseName + ".IDX");
    const Opened journal = openOrCreate(journalPath(state));
    state.dataHandle = data.handle;
    state.indexHandle = index.handle;
    state.journalHandle = journal.handle;
    for (int handle : {data.handle, index.handle, journal.handle})
        if (handle < 0) return failOpen(state, handle, !journal.created);
    // New names must be on the disk before a change relies on them; all three stand in one
    // folder, so one force of it does (flushFile forces the folder with the file).
    if (data.created || index.created || journal.created) {
        if (int error = platform::flushFile(journalPath(state)); error != 0)
            return failOpen(state, -error, !journal.created);
    }

    Journal found;
    switch (inspectJournal(state, state.journalHandle, found)) {
        case JournalFinding::kUnreadable:
            return failOpen(state, kJournalNeedsRecovery);
        case JournalFinding::kUnfinished:
            if (!playBack(state, found) || !retireJournal(state))
                return failOpen(state, kJournalNeedsRecovery);
            break;
        case JournalFinding::kNone:
            break;
    }
    // A stamp that cannot be written is put back by its journal and the open goes on: the next
    // change reports the failing disk. Only a header that cannot be read, or a stamp that
    // could not be undone (the pair is closed then), fails the open.
    const int stamped = stampHeader(state);
    if (stamped == kReadFailed || state.dataHandle < 0)
        return failOpen(state, -platform::kOtherFailure);
    return state.dataHandle;
}

int openPairToRead(KeyedFileState& state, std::string_view baseName) {
    state.baseName = std::string(baseName);
    state.readOnly = true;
    state.boot = bootOf();
    state.dataHandle = platform::openFile(state.baseName + ".DAT", platform::Access::kRead);
    state.indexHandle = platform::openFile(state.baseName + ".IDX", platform::Access::kRead);
    for (int handle : {state.dataHandle, state.indexHandle})
        if (handle < 0) return failOpen(state, handle);
    const int journal = platform::openFile(journalPath(state), platform::Access::kRead);
    if (journal >= 0) {
        Journal found;
        const JournalFinding finding = inspectJournal(state, journal, found);
        // Only read: a close that fails loses nothing.
        static_cast<void>(platform::closeFile(journal));
        if (finding != JournalFinding::kNone) return failOpen(state, kJournalNeedsRecovery);
    } else if (journal != -platform::kFileNotFound) {
        return failOpen(state, kJournalNeedsRecovery);  // one that cannot be read may hold a change
    }
    if (!readRootTable(state)) return failOpen(state, -platform::kOtherFailure);
    return state.dataHandle;
}

int closePair(KeyedFileState& state, bool keepJournal) {
    int error = 0;
    auto close = [&error](int& handle) {
        if (handle >= 0) {
            const int closed = platform::closeFile(handle);
            if (error == 0) error = closed;
        }
        handle = -1;
    };
    if (state.journalHandle >= 0 && !keepJournal) {
        // The zero header forced first: should a power loss bring the removed journal back, it
        // holds nothing, even beside files put back from a backup in the meantime.
        if (state.journalUnforced) error = platform::flushHandle(state.journalHandle);
        close(state.journalHandle);
        const int removed = platform::deleteFile(journalPath(state));
        if (error == 0) error = removed;
    }
    close(state.journalHandle);
    close(state.dataHandle);
    close(state.indexHandle);
    state.journalUnforced = false;
    state.nodes.clear();
    dropChange(state);
    return error;
}

bool readRootTable(KeyedFileState& state) {
    IndexNode header{};
    if (!readHeader(state, header)) return false;
    takeRoots(state, header);  // a header without the signature is an empty index
    return true;
}

}  // namespace store
