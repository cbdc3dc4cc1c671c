// What a maintenance scenario left in the data directory, for comparison with an expected
// dump: every file with its size (and a digest of its bytes, but for the index, whose header
// holds the time it was last opened), every price file's header fields and its non-empty day
// records by date, and every entry of the security list.
//
//   datadump --expect FILE     run in the suite directory after the scenario
//
// A missing expected file is written (and the check fails); a differing one is kept beside it
// as FILE.actual.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/market_date.h"
#include "common/store/security_list.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlock = 512;
constexpr std::size_t kRecord = 15;
constexpr int kPerBlock = 34;

Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t digest(const Bytes& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

std::string text(const Bytes& b, std::size_t at, std::size_t width) {
    return b.size() >= at + width ? store::getTextField(b, at, width) : std::string();
}

int word(const Bytes& b, std::size_t at) {
    return b.size() >= at + 2 ? store::readSigned16(b, at) : 0;
}

// The market date of slot k: the k-th weekday from the first date.
store::MarketDate slotDate(store::MarketDate first, int slot) {
    int d = first;
    for (int k = 0; k < slot; ++d)
        if (((d + 1) % 7 + 7) % 7 < 5) ++k;
    return static_cast<store::MarketDate>(d);
}

void dumpPriceFile(std::ostream& out, const std::string& name, const Bytes& b) {
    const auto first = static_cast<store::MarketDate>(word(b, 47));
    out << name << ": " << text(b, 0, 8) << "|" << text(b, 8, 36) << "|first "
        << store::formatDate(first) << "|last "
        << store::formatDate(static_cast<store::MarketDate>(word(b, 49))) << "|status "
        << text(b, 59, 1) << "|" << text(b, 60, 8) << "\n";
    const int slots = b.size() > kBlock ? static_cast<int>((b.size() - kBlock) / kRecord) : 0;
    for (int slot = 0; slot < slots; ++slot) {
        std::size_t at = kBlock + static_cast<std::size_t>(slot / kPerBlock) * kBlock +
                         static_cast<std::size_t>(slot % kPerBlock) * kRecord;
        if (at + kRecord > b.size()) break;
        bool empty = true;
        for (std::size_t i = 0; i < kRecord; ++i)
            empty = empty && b[at + i] == 0;
        if (empty) continue;
        out << "  " << store::formatDate(slotDate(first, slot));
        for (std::size_t p = 0; p < 12; p += 4)
            out << " " << word(b, at + p) << "+" << word(b, at + p + 2);
        out << " " << store::readUnsigned24(b, at + 12) << "\n";
    }
}

std::string dump() {
    std::ostringstream out;
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator("DATA", error))
        names.insert(e.path().filename().string());
    out << "files:\n";
    for (const std::string& name : names) {
        const Bytes b = readAll(fs::path("DATA") / name);
        out << "  " << name << " " << b.size() << " bytes";
        if (name != "SECLIST.IDX") out << " " << std::hex << digest(b) << std::dec;
        out << "\n";
    }
    for (const std::string& name : names)
        if (name.ends_with(".DAT") && name != "SECLIST.DAT")
            dumpPriceFile(out, name, readAll(fs::path("DATA") / name));
    out << "list:\n";
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::openSecurityListToRead(list, "DATA\\") >= 0) {
        std::string key;
        for (int at = store::firstSecurity(list, key, texts); at > 0;
             at = store::nextSecurity(list, key, texts)) {
            out << "  " << key;
            for (std::size_t k = 2; k <= 8; ++k)
                out << "|" << texts[k];
            out << "\n";
        }
        store::closeSecurityList(list);
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--expect") {
        std::cerr << "usage: datadump --expect FILE\n";
        return 2;
    }
    const std::string report = dump();
    const fs::path expected = argv[2];
    if (!fs::exists(expected)) {
        std::ofstream(expected, std::ios::binary) << report;
        std::cerr << "No expected " << expected.string() << ": written, check it.\n" << report;
        return 1;
    }
    const Bytes want = readAll(expected);
    if (std::string(want.begin(), want.end()) == report) return 0;
    std::ofstream(expected.string() + ".actual", std::ios::binary) << report;
    std::cerr << "The data directory differs from " << expected.string() << " (now in "
              << expected.string() << ".actual):\n"
              << report;
    return 1;
}
