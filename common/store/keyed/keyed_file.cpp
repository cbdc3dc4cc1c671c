// The entry point of the keyed file store: the record transfer through the caller's layout and
// the operations on index 0, each change of them made whole by keyed_change.h; opening and
// closing the pair is keyed_open.cpp's.
#include "common/store/keyed/keyed_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/keyed/keyed_file_tree.h"
#include "common/store/keyed/keyed_open.h"

namespace store {
namespace {

struct Transfer {
    int fieldCount;
    std::span<std::string> texts;
    FieldLayout layout;
    std::span<const std::int16_t> numbers;
    int recordLength;
};

// The layout field of caller field k, or false when the caller's tables do not hold it.
bool fieldSpan(const Transfer& t, int k, std::size_t& start, std::size_t& width) {
    if (k < 1 || static_cast<std::size_t>(k) >= t.texts.size() ||
        static_cast<std::size_t>(k) >= t.numbers.size())
        return false;
    int f = t.numbers[static_cast<std::size_t>(k)];
    if (f < 0 || static_cast<std::size_t>(f) + 1 >= t.layout.size()) return false;
    std::size_t from = t.layout[static_cast<std::size_t>(f)];
    std::size_t to = t.layout[static_cast<std::size_t>(f) + 1];
    if (to < from || to > static_cast<std::size_t>(t.recordLength)) return false;
    start = from;
    width = to - from;
    return true;
}

// The record's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readRecord(KeyedFileState& state, std::uint16_t record,
                                                    int recordLength) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(recordLength, 0)), 0);
    if (!bytes.empty() && !readRecordBytes(state, record, bytes)) return {};
    return bytes;
}

void recordToFields(const std::vector<std::uint8_t>& bytes, const Transfer& t) {
    for (int k = 1; k <= t.fieldCount; ++k) {
        std::size_t start = 0, width = 0;
        if (fieldSpan(t, k, start, width))
            t.texts[static_cast<std::size_t>(k)] = getTextField(bytes, start, width);
    }
}

void fieldsToRecord(std::vector<std::uint8_t>& bytes, const Transfer& t) {
    for (int k = 1; k <= t.fieldCount; ++k) {
        std::size_t start = 0, width = 0;
        if (fieldSpan(t, k, start, width))
            putTextField(bytes, start, t.texts[static_cast<std::size_t>(k)], width);
    }
}

// The key at the current position goes to the caller with its record; the record number, or 0
// when the record cannot be read.
int deliver(KeyedFileState& state, std::string& key, const Transfer& t) {
    std::uint16_t record = pointerAt(state.node, state.position);
    if (record == 0) return 0;
    if (t.recordLength > 0) {
        std::optional<std::vector<std::uint8_t>> bytes = readRecord(state, record, t.recordLength);
        if (!bytes) return 0;
        recordToFields(*bytes, t);
    }
    key = std::string(keyAt(state.node, state.position));
    return record;
}

// The root table as it stood before a change, put back when the change is not written.
struct ChangeScope {
    explicit ChangeScope(KeyedFileState& s) : state(s), roots(s.roots) {}
    ~ChangeScope() {
        if (state.change.open) dropChange(state);
        if (!written) state.roots = roots;
    }
    // The commit's result; a refusal leaves the files and the root table as they were.
    int commit() {
        const int result = commitChange(state);
        written = result == 0;
        return result;
    }
    KeyedFileState& state;
    std::array<std::uint16_t, kIndexCount> roots;
    bool written = false;
};

void resetPosition(KeyedFileState& state) {
    state.node = IndexNode{};
    state.nodeBlock = 0;
    state.position = 0;
}

int get(KeyedFileState& state, std::string& key, const Transfer& t) {
    state.walkHops = 0;
    // On an empty index the search lays a root first, a change of its own; an index opened
    // only to read stays as it is and simply holds no key.
    const bool layRoot = state.roots[0] == 0 && !state.readOnly;
    ChangeScope scope(state);
    if (layRoot && !beginChange(state)) return 0;
    SearchOutcome at = searchIndex(state, key, layRoot);
    if (layRoot && scope.commit() != 0) return 0;
    if (!at.sound || !at.found) return 0;
    std::uint16_t record = pointerAt(at.leafNode, at.place);
    if (record == 0) return 0;
    if (t.recordLength > 0) {
        std::optional<std::vector<std::uint8_t>> bytes = readRecord(state, record, t.recordLength);
        if (!bytes) return 0;
        recordToFields(*bytes, t);
    }
    return 1;
}

int store(KeyedFileState& state, const std::string& key, const Transfer& t) {
    if (state.readOnly) return kOpenedToRead;
    if (key.empty()) return 0;
    if (key.size() > kMaxKeyLength) return kKeyTooLong;
    ChangeScope scope(state);
    if (!beginChange(state)) return kReadFailed;
    SearchOutcome at = searchIndex(state, key, true);
    if (state.change.failed) return kReadFailed;
    if (!at.sound || t.recordLength < kMinRecordLength) return kIndexDamaged;
    if (at.found) {
        std::uint16_t record = pointerAt(at.leafNode, at.place);
        if (record == 0) return kIndexDamaged;
        std::optional<std::vector<std::uint8_t>> bytes = readRecord(state, record, t.recordLength);
        if (!bytes) return kReadFailed;
        fieldsToRecord(*bytes, t);
        writeRecordBytes(state, record, *bytes);
        const int written = scope.commit();
        return written == 0 ? 1 : written;
    }
    int needed = blocksForInsert(at.path, at.leafNode, at.place, key.size());
    if (needed < 0 || !blocksAvailable(state, needed)) {
        return state.change.failed ? kReadFailed : kIndexDamaged;
    }
    std::uint16_t record = allocateRecord(state, t.recordLength);
    if (record == 0) return state.change.failed ? kReadFailed : kIndexDamaged;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(t.recordLength), 0);
    fieldsToRecord(bytes, t);
    writeRecordBytes(state, record, bytes);
    insertUpward(state, std::move(at.path), at.leaf, at.leafNode, at.place, key, record);
    if (const int written = scope.commit(); written != 0) return written;
    searchIndex(state, key, false);  // the position is the new key
    return 0;
}

int deleteKey(KeyedFileState& state, const std::string& key, const Transfer& t) {
    if (state.readOnly) return kOpenedToRead;
    ChangeScope scope(state);
    if (!beginChange(state)) return kReadFailed;
    SearchOutcome at = searchIndex(state, key, true);
    bool found = at.sound && at.found;
    if (found) deleteIndexKey(state, at, t.recordLength);
    if (const int written = scope.commit(); written != 0) return written;
    if (found) {
        // The position stands just before the place the key had, so an N goes on with the
        // key that followed it.
        SearchOutcome after = searchIndex(state, key, false);
        state.position = after.place - 1;
    }
    return found ? 1 : 0;
}

// F and L: down the left or right edge of the tree.
int edge(KeyedFileState& state, std::string& key, const Transfer& t, bool first) {
    state.walkHops = 0;
    std::uint16_t block = state.roots[0];
    if (block == 0) return 0;
    IndexNode node{};
    for (int depth = 0;; ++depth) {
        if (depth >= kMaxTreeDepth || !readNode(state, block, node)) return 0;
        if (isLeaf(node)) break;
        block = pointerAt(node, first ? 0 : keyCount(node));
    }
    if (keyCount(node) == 0) return 0;
    state.node = node;
    state.nodeBlock = block;
    state.position = first ? 1 : keyCount(node);
    return deliver(state, key, t);
}

// N and P: along the leaf, then to the neighbour. A neighbour whose keys do not continue the
// order, or more leaves than an index can hold, is a damaged chain and ends the walk.
int step(KeyedFileState& state, std::string& key, const Transfer& t, bool forward) {
    int n = keyCount(state.node);
    if (forward && state.position < n) {
        state.position = std::max(state.position, 0) + 1;
        return deliver(state, key, t);
    }
    if (!forward && state.position >= 2) {
        state.position = std::min(state.position - 1, n);
        return deliver(state, key, t);
    }
    std::uint16_t block = forward ? rightOf(state.node) : leftOf(state.node);
    if (block == 0 || !isLeaf(state.node) || ++state.walkHops > kMaxIndexBlock) return 0;
    IndexNode next{};
    if (!readNode(state, block, next) || !isLeaf(next) || keyCount(next) == 0) return 0;
    if (n > 0) {
        bool inOrder = forward ? keyAt(state.node, n) < keyAt(next, 1)
                               : keyAt(next, keyCount(next)) < keyAt(state.node, 1);
        if (!inOrder) return 0;
    }
    state.node = next;
    state.nodeBlock = block;
    state.position = forward ? 1 : keyCount(next);
    return deliver(state, key, t);
}

}  // namespace

// O opens (or creates) the pair under the base name `key` and stamps the header; C closes it.
// G finds `key`, S stores its record (adding the key when new), D deletes it; F, L, N and P
// walk the keys in byte order, writing each key into `key`. S and D reach the disk by forcing
// their writes (keyed_change.cpp) rather than by closing and reopening the pair, which on this
// system flushes nothing.
int keyedFile(KeyedFileState& state, char op, std::string& key, int fieldCount,
              std::span<std::string> fieldTexts, FieldLayout layout,
              std::span<const std::int16_t> fieldNumbers, int recordLength) {
    Transfer t{fieldCount, fieldTexts, layout, fieldNumbers, recordLength};
    if (op == 'O') {
        // A second open closes the first pair rather than leaving its handles behind; the
        // first pair's changes are on the disk already, so its close loses nothing.
        static_cast<void>(closePair(state));
        resetPosition(state);
        return openPairToChange(state, key);
    }
    static constexpr std::string_view kOperations = "CGSDFLNP";
    if (kOperations.find(op) == std::string_view::npos) return 0;
    // Before any open the handles are closed, so there is nothing to stamp yet.
    if (!state.rootsRead && !readRootTable(state)) state.roots.fill(0);
    switch (op) {
        case 'C':
            return -closePair(state);
        case 'G':
            return get(state, key, t);
        case 'S':
            return store(state, key, t);
        case 'D':
            return deleteKey(state, key, t);
        case 'F':
            return edge(state, key, t, true);
        case 'L':
            return edge(state, key, t, false);
        case 'N':
            return step(state, key, t, true);
        default:
            return step(state, key, t, false);
    }
}

int openKeyedFileToRead(KeyedFileState& state, std::string_view baseName) {
    static_cast<void>(closePair(state));  // as for a second `O`
    resetPosition(state);
    return openPairToRead(state, baseName);
}

}  // namespace store
