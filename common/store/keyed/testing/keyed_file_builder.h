// For tests: writes a two-level keyed file pair byte by byte, without the store's code: the
// given leaves under one root whose keys are the leaves' first keys. Record r holds key r's
// text; leaves are blocks 2 .. m+1, the root block m+2.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/scratch_dir.h"

namespace store::testing {

// Builds the index and data images of a small keyed file in memory. buildTwoLevels lays out the
// leaves, then the root, then the header words through writeNode and put16, and one running record
// counter ties the leaf pointers to the data records. The result keeps both images, the root block
// and the keys together, so a test can compare or alter them before writeBuilt puts them on disk.
// Nothing here checks that keys fit a node or stand in ascending order; the caller must see to
// both.
struct BuiltFile {
    std::vector<std::uint8_t> index;
    std::vector<std::uint8_t> data;
    int root = 0;
    std::vector<std::string> keys;  // in order
};

namespace builder_detail {

// Low byte first: 300 is stored as 0x2C, 0x01.
inline void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

inline void writeNode(std::vector<std::uint8_t>& file, int block, int flag,
                      const std::vector<std::string>& keys, const std::vector<int>& pointers,
                      int left, int parent, int right) {
    // Block numbers start at 1, so block 2 begins at byte 512.
    std::size_t base = static_cast<std::size_t>(block - 1) * 512;
    file[base] = static_cast<std::uint8_t>(flag);
    // Boundaries count from 1: the keys AB and C give 1 and 3 with end 4, and their texts start at
    // offsets 256 and 258 of the block.
    int at = 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        file[base + k + 1] = static_cast<std::uint8_t>(at);
        std::memcpy(&file[base + 255 + static_cast<std::size_t>(at)], keys[k].data(),
                    keys[k].size());
        at += static_cast<int>(keys[k].size());
    }
    // The end boundary is a single byte too, so the texts of one node may total at most 254 bytes.
    file[base + keys.size() + 1] = static_cast<std::uint8_t>(at);
    for (std::size_t k = 0; k < pointers.size(); ++k)
        put16(file, base + 84 + 2 * k, pointers[k]);
    file[base + 249] = static_cast<std::uint8_t>(keys.size());
    put16(file, base + 250, left);
    put16(file, base + 252, parent);
    put16(file, base + 254, right);
}

}  // namespace builder_detail

inline BuiltFile buildTwoLevels(const std::vector<std::vector<std::string>>& leaves,
                                int recordLength) {
    using namespace builder_detail;
    BuiltFile f;
    int m = static_cast<int>(leaves.size());
    f.root = m + 2;
    f.index.assign(static_cast<std::size_t>(m + 2) * 512, 0);
    const std::uint8_t signature[6] = {0xF6, 0xB7, 0xDB, 0x9A, 0xC6, 0xFB};
    std::memcpy(&f.index[108], signature, 6);
    std::memcpy(&f.index[0], "01/02/24", 8);
    std::memcpy(&f.index[10], "10:00:00", 8);
    std::memcpy(&f.index[114], "01/02/24", 8);
    int record = 1;
    std::vector<std::string> separators;
    std::vector<int> children;
    for (int i = 0; i < m; ++i) {
        // P[0] of a leaf is 0, which puts the record number of key k at P[k].
        std::vector<int> pointers{0};
        for (const std::string& key : leaves[static_cast<std::size_t>(i)]) {
            pointers.push_back(record++);
            f.keys.push_back(key);
        }
        // With three leaves the middle one is block 3, with neighbours 2 and 4; a 0 ends the chain
        // on either side.
        writeNode(f.index, i + 2, 0, leaves[static_cast<std::size_t>(i)], pointers,
                  i == 0 ? 0 : i + 1, f.root, i + 1 == m ? 0 : i + 3);
        children.push_back(i + 2);
        // The first leaf hangs on the root's P[0] and gives no separator, so the root has one
        // child more than keys. Each later leaf needs at least one key, because front() reads it.
        if (i > 0) separators.push_back(leaves[static_cast<std::size_t>(i)].front());
    }
    writeNode(f.index, f.root, 1, separators, children, 0, 0, 0);
    // Next unused block, next unused record and the root of index 0; the free-block and
    // free-record words at 20 and 24 stay 0.
    put16(f.index, 18, m + 3);
    put16(f.index, 22, record);
    put16(f.index, 28, f.root);
    f.data.assign(static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(recordLength), 0);
    // A key longer than the record is cut to its length; a shorter one is followed by zero bytes.
    for (std::size_t r = 0; r < f.keys.size(); ++r)
        std::memcpy(&f.data[r * static_cast<std::size_t>(recordLength)], f.keys[r].data(),
                    std::min(f.keys[r].size(), static_cast<std::size_t>(recordLength)));
    return f;
}

inline void writeBuilt(const BuiltFile& f, const std::string& base) {
    platform::testing::writeBytes(base + ".IDX", f.index);
    platform::testing::writeBytes(base + ".DAT", f.data);
}

}  // namespace store::testing
