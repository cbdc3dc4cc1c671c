// For tests: a keyed file in a fresh directory with one text field filling a 16-byte record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/store/keyed/keyed_file.h"
#include "common/store/keyed/keyed_file_checker.h"
#include "platform/testing/scratch_dir.h"

namespace store::testing {

// Drives the keyed store through short calls, each of which ends in run and so in the one entry
// point keyedFile. The calls share the open file in state and the text buffer texts_, whose entry
// 1 carries the record text in and out. A test opens first, then stores, reads, erases or walks.
// The functions check, index and data go by file name instead of through state, so they look at
// what is on disk.
class KeyedFixture {
  public:
    static constexpr int kRecordLength = 16;

    explicit KeyedFixture(std::string base = "T") : base_(std::move(base)) {}

    int open() { return run('O', base_); }
    void close() { run('C', base_); }
    int store(const std::string& key, const std::string& text) {
        texts_[1] = text;
        // The entry point takes the key by mutable reference, so a copy is passed and the caller's
        // key cannot change.
        std::string k = key;
        return run('S', k, 1);
    }
    int get(const std::string& key, std::string& text) {
        // The caller's text goes in first: if the operation writes no text, the caller gets the
        // same text back.
        texts_[1] = text;
        std::string k = key;
        int result = run('G', k, 1);
        text = texts_[1];
        return result;
    }
    int erase(const std::string& key) {
        std::string k = key;
        return run('D', k);
    }
    // F, L, N or P: the record number; `key` and `text` receive the entry.
    int walk(char op, std::string& key, std::string& text) {
        int result = run(op, key, 1);
        text = texts_[1];
        return result;
    }
    std::vector<std::string> forwardKeys(std::size_t limit = 100000) {
        std::vector<std::string> keys;
        std::string key, text;
        // The limit ends a walk over a damaged index whose neighbour links form a ring. It is
        // tested after the next step, so with limit 2 the walk has already moved to a third entry.
        for (int r = walk('F', key, text); r > 0 && keys.size() < limit; r = walk('N', key, text))
            keys.push_back(key);
        return keys;
    }
    std::vector<std::string> backwardKeys(std::size_t limit = 100000) {
        std::vector<std::string> keys;
        std::string key, text;
        for (int r = walk('L', key, text); r > 0 && keys.size() < limit; r = walk('P', key, text))
            keys.push_back(key);
        return keys;
    }
    KeyedFileReport check() const {
        return checkKeyedFile(base_ + ".IDX", base_ + ".DAT", kRecordLength);
    }
    std::vector<std::uint8_t> index() const { return platform::testing::readBytes(base_ + ".IDX"); }
    std::vector<std::uint8_t> data() const { return platform::testing::readBytes(base_ + ".DAT"); }

    int run(char op, std::string& key, int fields = 0) {
        return keyedFile(state, op, key, fields, texts_, kLayout, kNumbers, kRecordLength);
    }

    KeyedFileState state;

  private:
    // Entry 0 is a placeholder; field 1 covers bytes 0 up to 16, the whole record.
    static constexpr std::array<std::uint16_t, 3> kLayout{0, 0, 16};
    static constexpr std::array<std::int16_t, 2> kNumbers{0, 1};
    std::string base_;
    std::array<std::string, 2> texts_{};
};

}  // namespace store::testing
