/*
 * Turns a journal into bytes and back: a fixed header, then one entry after the other, each a
 * small header followed by the old bytes it keeps. Numbers are stored low byte first whatever the
 * machine. The encoder writes the checksum last, and the decoder compares it before it reads any
 * entry, returning nothing unless the whole journal holds together.
 */
#include "common/store/keyed/keyed_journal.h"

#include <algorithm>

namespace store {
namespace {

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put64(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The caller has checked that the bytes are there.
std::uint64_t get(ConstBytes bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return value;
}

std::uint32_t get32(ConstBytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(get(bytes, at, 4));
}

// Everything but the checksum itself.
std::uint64_t journalChecksum(ConstBytes journal) {
    // The hash of the part before the checksum seeds the hash of the rest, as if both were one run
    // of bytes.
    return fnv1a(journal.subspan(kJournalHeaderSize), fnv1a(journal.first(kJournalChecksumAt)));
}

}  // namespace

std::uint64_t fnv1a(ConstBytes bytes, std::uint64_t hash) {
    // The product wraps at 64 bits, as the hash intends. Empty input returns the seed unchanged.
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3ull;
    return hash;
}

std::vector<std::uint8_t> encodeJournal(const Journal& journal) {
    std::size_t size = kJournalHeaderSize;
    for (const JournalEntry& e : journal.entries)
        size += kEntryHeaderSize + e.old.size();
    // Sized and zeroed up front, so bytes that no field covers are zero and the checksum is
    // repeatable.
    std::vector<std::uint8_t> bytes(size, 0);
    std::copy(kJournalSignature.begin(), kJournalSignature.end(), bytes.begin());
    put32(bytes, kJournalSizeAt, static_cast<std::uint32_t>(size));
    put32(bytes, kJournalEntriesAt, static_cast<std::uint32_t>(journal.entries.size()));
    for (std::size_t f = 0; f < 2; ++f) {
        put32(bytes, kJournalLengthsAt + 4 * f, journal.lengthBefore[f]);
        // The two lengths before come first, then the two after: for file 1 they lie at 4 and 12.
        put32(bytes, kJournalLengthsAt + 8 + 4 * f, journal.lengthAfter[f]);
    }
    put64(bytes, kJournalBootAt, journal.boot);
    std::size_t at = kJournalHeaderSize;
    for (const JournalEntry& e : journal.entries) {
        bytes[at + kEntryFileAt] = static_cast<std::uint8_t>(e.file);
        put32(bytes, at + kEntryOffsetAt, e.offset);
        put32(bytes, at + kEntrySizeAt, e.size);
        put32(bytes, at + kEntryKeptAt, static_cast<std::uint32_t>(e.old.size()));
        put64(bytes, at + kEntryAfterAt, e.after);
        std::copy(e.old.begin(), e.old.end(),
                  bytes.begin() + static_cast<long>(at) + static_cast<long>(kEntryHeaderSize));
        at += kEntryHeaderSize + e.old.size();
    }
    // Has to come last, because it covers all the fields set above.
    put64(bytes, kJournalChecksumAt, journalChecksum(bytes));
    return bytes;
}

// Returns the size the header claims, unchecked, or 0 when the header is short or the signature
// differs.
std::uint32_t announcedJournalSize(ConstBytes header) {
    if (header.size() < kJournalHeaderSize ||
        !std::equal(kJournalSignature.begin(), kJournalSignature.end(), header.begin()))
        return 0;
    return get32(header, kJournalSizeAt);
}

std::optional<Journal> decodeJournal(ConstBytes bytes) {
    const std::uint32_t size = announcedJournalSize(bytes);
    // A size of 0 fails the first test. Bytes beyond the announced size are ignored.
    if (size < kJournalHeaderSize || size > bytes.size() || size > kMaxJournalSize) return {};
    ConstBytes journal = bytes.first(size);
    if (get(journal, kJournalChecksumAt, 8) != journalChecksum(journal)) return {};
    Journal out;
    for (std::size_t f = 0; f < 2; ++f) {
        out.lengthBefore[f] = get32(journal, kJournalLengthsAt + 4 * f);
        out.lengthAfter[f] = get32(journal, kJournalLengthsAt + 8 + 4 * f);
    }
    out.boot = get(journal, kJournalBootAt, 8);
    const std::uint32_t count = get32(journal, kJournalEntriesAt);
    std::size_t at = kJournalHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Cannot wrap, as at stays within size; a count that is too large ends here.
        if (size - at < kEntryHeaderSize) return {};
        JournalEntry e;
        std::uint8_t file = journal[at + kEntryFileAt];
        e.offset = get32(journal, at + kEntryOffsetAt);
        e.size = get32(journal, at + kEntrySizeAt);
        std::uint32_t kept = get32(journal, at + kEntryKeptAt);
        e.after = get(journal, at + kEntryAfterAt, 8);
        at += kEntryHeaderSize;
        // Zero size is tested before the remainder, which would divide by it. With size 512,
        // offset 1024 passes and 1000 does not. An entry may keep fewer bytes than its size.
        if (file > 1 || e.size == 0 || e.offset % e.size != 0 || kept > e.size || kept > size - at)
            return {};
        e.file = static_cast<StoredFile>(file);
        e.old.assign(journal.begin() + static_cast<long>(at),
                     journal.begin() + static_cast<long>(at + kept));
        at += kept;
        out.entries.push_back(std::move(e));
    }
    // The entries must end exactly at the announced size, or count and size disagree.
    if (at != size) return {};
    return out;
}

}  // namespace store
