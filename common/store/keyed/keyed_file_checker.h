// The check of a keyed file pair straight from its bytes: every way it breaks the rules of the
// format, listed (header, node layout, boundaries, key order, separators, both chains of every
// level, parent words, free lists and record numbers). Written apart from the store's own code,
// so that it does not share its mistakes; the tests hold the store to it after every change,
// and ctrv check reports what it finds in a suite's list. It only reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct KeyedFileReport {
    std::vector<std::string> faults;
    std::map<std::string, std::uint16_t> records;  // key → record number
    int levels = 0;
    int nodes = 0;
    bool sound() const { return faults.empty(); }
    std::string describe() const;  // the faults, a line each
};

// `indexPath` and `dataPath` are DOS paths, read through the file services (a missing or
// unreadable file reads as empty); records are `recordLength` bytes.
KeyedFileReport checkKeyedFile(std::string_view indexPath, std::string_view dataPath,
                               int recordLength);

}  // namespace store
