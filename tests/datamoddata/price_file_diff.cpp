/*
 * Builds a text report of how the price files of two folders differ, then holds it against a
 * stored text. The names found in both folders are upper-cased and merged, so a file present in
 * only one of them is compared with an empty one. Each pair is read whole and compared in two
 * parts: the header block as a range of bytes, then the data blocks slot by slot, where slots past
 * the end count as zeros. The two folders are only read, and no state is kept between calls.
 */
#include "tests/datamoddata/price_file_diff.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"

namespace datamoddata {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlock = store::kBlockSize;
// Header offset of the first date, a signed 16-bit value from which the slot dates are counted.
constexpr std::size_t kFirstDateAt = 47;

// A file that cannot be opened gives an empty vector; diffPriceFiles relies on this for a file
// that one folder lacks.
Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string upper(std::string text) {
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The price files of a folder by their upper-case names.
std::set<std::string> priceFileNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = upper(entry.path().filename().string());
        // The length test keeps size() - 4 from wrapping round on short names.
        if (entry.is_regular_file() && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".DAT") == 0 && name != "SECLIST.DAT")
            names.insert(name);
    }
    return names;
}

// Finds the path whatever the case of the name on disk. Without a match the path returned names no
// listed file, and readAll then yields no bytes.
fs::path entryNamed(const fs::path& folder, const std::string& upperName) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (upper(entry.path().filename().string()) == upperName) return entry.path();
    return folder / upperName;
}

// The 15 bytes of a slot; zeros beyond the end of the file, as the reader takes them.
Bytes slotBytes(const Bytes& file, int slot) {
    // Slot 0 lies at the start of block 1, because block 0 is the header. Records do not cross
    // blocks, so the slot is split into a block and a place within it.
    const std::size_t at =
        static_cast<std::size_t>(slot / store::kRecordsPerBlock + 1) * kBlock +
        static_cast<std::size_t>(slot % store::kRecordsPerBlock) * store::kDailyRecordSize;
    Bytes out(store::kDailyRecordSize, 0);
    for (std::size_t i = 0; i < out.size() && at + i < file.size(); ++i)
        out[i] = file[at + i];
    return out;
}

// The weekday that a slot stands for.
store::MarketDate slotDate(store::MarketDate first, int slot) {
    const int index = store::marketIndex(first) + slot;
    // Rounds down for negative indexes too: index 7 gives week 1 and day 9, and index -1 gives
    // week -1 and day -3, a Friday. Plain division would put -1 in week 0, on a Sunday.
    const int week = index >= 0 ? index / 5 : -((-index + 4) / 5);
    return static_cast<store::MarketDate>(week * 7 + (index - week * 5));
}

int word(const Bytes& record, std::size_t at) {
    return static_cast<std::int16_t>(store::readUnsigned16(record, at));
}

// "high low close volume" as stored: whole+ten-thousandths for each price.
std::string values(const Bytes& record) {
    char text[96];
    std::snprintf(text, sizeof text, "%d+%d %d+%d %d+%d %u", word(record, 0), word(record, 2),
                  word(record, 4), word(record, 6), word(record, 8), word(record, 10),
                  static_cast<unsigned>(store::readUnsigned24(record, 12)));
    return text;
}

std::string hex(const Bytes& bytes) {
    std::string out;
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        out += pair;
    }
    return out;
}

void diffOne(std::ostream& out, const std::string& name, const Bytes& before, const Bytes& after) {
    out << name << ": " << after.size() << " bytes";
    if (after.size() != before.size()) out << " (was " << before.size() << ")";
    out << "\n";
    Bytes headBefore(before.begin(),
                     before.begin() + static_cast<long>(std::min(kBlock, before.size())));
    Bytes headAfter(after.begin(),
                    after.begin() + static_cast<long>(std::min(kBlock, after.size())));
    if (headBefore != headAfter) {
        std::size_t from = 0, to = std::max(headBefore.size(), headAfter.size());
        // The -1 equals no stored byte, so a header cut short differs even where the other one
        // holds zeros.
        auto at = [](const Bytes& b, std::size_t i) { return i < b.size() ? b[i] : -1; };
        // Neither loop needs a bounds check, since the headers are known to differ somewhere. If
        // only bytes 49 and 50 changed, the loops leave from at 49 and to at 51, printed as
        // 49..50.
        while (at(headBefore, from) == at(headAfter, from))
            ++from;
        while (at(headBefore, to - 1) == at(headAfter, to - 1))
            --to;
        out << "  header changed at bytes " << from << ".." << to - 1 << "\n";
    }
    // A deleted file stops here with its size and header lines, as it has no first date to count
    // slots from.
    if (after.size() < kFirstDateAt + 2) return;
    const auto first = static_cast<store::MarketDate>(store::readSigned16(after, kFirstDateAt));
    const std::size_t longest = std::max(before.size(), after.size());
    // Covers a partly filled last block. A file that ends on a block boundary gets one block too
    // many, which reads as zeros on both sides and prints nothing.
    const int slots = longest > kBlock ? static_cast<int>((longest - kBlock) / kBlock + 1) *
                                             store::kRecordsPerBlock
                                       : 0;
    for (int slot = 0; slot < slots; ++slot) {
        const Bytes was = slotBytes(before, slot);
        const Bytes now = slotBytes(after, slot);
        if (was == now) continue;
        out << "  " << store::formatDate(slotDate(first, slot)) << " slot " << slot << ": "
            << values(was) << " -> " << values(now) << "  [" << hex(now) << "]\n";
    }
}

}  // namespace

std::string diffPriceFiles(const fs::path& before, const fs::path& after) {
    std::set<std::string> names = priceFileNames(before);
    names.merge(priceFileNames(after));
    std::ostringstream out;
    for (const std::string& name : names)
        diffOne(out, name, readAll(entryNamed(before, name)), readAll(entryNamed(after, name)));
    return out.str();
}

bool matchesExpected(const std::string& report, const fs::path& expected) {
    std::ifstream in(expected, std::ios::binary);
    if (!in) {
        std::ofstream(expected, std::ios::binary) << report;
        std::cerr << "No expected " << expected.string() << ": written, check it.\n" << report;
        return false;
    }
    std::string want{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (want == report) return true;
    fs::path actual = expected;
    // Replaces the last extension instead of adding to it: case.diff becomes case.actual.diff.
    actual.replace_extension(".actual.diff");
    std::ofstream(actual, std::ios::binary) << report;
    std::cerr << "The price files differ from " << expected.string() << " (now in "
              << actual.string() << "):\n"
              << report;
    return false;
}

}  // namespace datamoddata
