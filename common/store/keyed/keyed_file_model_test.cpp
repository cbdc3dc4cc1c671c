// The keyed store against a std::map: random stores, deletes, gets and walks, with the file
// checked against every rule of the format after each change.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/store/keyed/testing/keyed_file_fixture.h"

namespace store {
namespace {

using platform::testing::ScratchDir;
using testing::KeyedFixture;
using Model = std::map<std::string, std::string>;

// Applies each operation to the keyed store and to a std::map, and compares results, texts and
// neighbours. After each store and erase, verify runs the file checker, matches its keys with the
// map's and records the tree's depth, which the tests use to tell when the tree has grown or
// shrunk enough. The operations assert inside void methods, so a failure ends only that method,
// and the tests' loops poll HasFatalFailure to stop.
class Runner {
  public:
    Runner(unsigned seed, std::string alphabet, int minLength, int maxLength)
        : random_(seed),
          alphabet_(std::move(alphabet)),
          minLength_(minLength),
          maxLength_(maxLength) {
        // The pair is opened on construction, so a test declares its ScratchDir before its Runner,
        // which is then also destroyed first.
        f_.open();
    }

    std::string newKey() {
        std::uniform_int_distribution<int> length(minLength_, maxLength_);
        std::uniform_int_distribution<std::size_t> letter(0, alphabet_.size() - 1);
        std::string key;
        for (int i = length(random_); i > 0; --i)
            key += alphabet_[letter(random_)];
        return key;
    }
    std::string someKey() {
        // One pick in ten is a fresh random key, probably absent, so misses are exercised as well.
        // The empty test also keeps size() - 1 below from wrapping round.
        if (model_.empty() || chance(10)) return newKey();
        auto it = model_.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, model_.size() - 1)(random_));
        return it->first;
    }
    bool chance(int percent) {
        return std::uniform_int_distribution<int>(1, 100)(random_) <= percent;
    }

    void store(const std::string& key) {
        // The counter makes each stored text unique, so a get that returns an older record's text
        // is noticed.
        std::string text = "v" + std::to_string(++counter_);
        int expected = model_.count(key) ? 1 : 0;
        ASSERT_EQ(f_.store(key, text), expected) << key;
        model_[key] = text;
        verify();
    }
    void erase(const std::string& key) {
        ASSERT_EQ(f_.erase(key), model_.erase(key) ? 1 : 0) << key;
        verify();
    }
    void get(const std::string& key) {
        // The marker shows that a get which finds nothing leaves the caller's text untouched.
        std::string text = "before";
        auto it = model_.find(key);
        ASSERT_EQ(f_.get(key, text), it != model_.end() ? 1 : 0) << key;
        ASSERT_EQ(text, it != model_.end() ? it->second : "before") << key;
    }
    // A few steps forward or backward from a found key, against the model's neighbours.
    void walkFrom(const std::string& start, bool forward) {
        auto it = model_.find(start);
        std::string text;
        if (it == model_.end()) return;
        // The get sets the position from which the walk steps on.
        f_.get(start, text);
        for (int i = 0; i < 30; ++i) {
            std::string key;
            int r = f_.walk(forward ? 'N' : 'P', key, text);
            if (forward) {
                ++it;
                if (it == model_.end()) {
                    ASSERT_EQ(r, 0);
                    return;
                }
            } else {
                // Tested before stepping back, since a map iterator must not be decremented at
                // begin().
                if (it == model_.begin()) {
                    ASSERT_EQ(r, 0);
                    return;
                }
                --it;
            }
            ASSERT_GT(r, 0);
            ASSERT_EQ(key, it->first);
            ASSERT_EQ(text, it->second);
        }
    }
    void verify() {
        KeyedFileReport report = f_.check();
        ASSERT_TRUE(report.sound()) << report.describe();
        ASSERT_EQ(report.records.size(), model_.size());
        // std::string compares bytes as unsigned, so the file has to sort 0xE9 after the letters
        // too.
        auto it = model_.begin();
        for (const auto& [key, record] : report.records) {
            ASSERT_EQ(key, it->first);
            ++it;
        }
        levels_ = report.levels;
        maxLevels_ = std::max(maxLevels_, levels_);
    }
    void fullWalks() {
        std::vector<std::string> keys;
        for (const auto& entry : model_)
            keys.push_back(entry.first);
        ASSERT_EQ(f_.forwardKeys(), keys);
        std::reverse(keys.begin(), keys.end());
        ASSERT_EQ(f_.backwardKeys(), keys);
    }
    // Stores of new keys take `growth` percent of the steps, the rest are shared by
    // rewrites, deletes, gets and short walks.
    void randomStep(int growth) {
        int roll = std::uniform_int_distribution<int>(1, 100)(random_);
        // With growth 60, rest is 10: rolls to 60 store new keys, to 70 rewrite, to 90 erase, to
        // 95 get, and the others walk. With growth 10, rest is 22, and erases take 44 rolls
        // against 10 for new keys, so the tree shrinks.
        int rest = (100 - growth) / 4;
        if (roll <= growth)
            store(newKey());
        else if (roll <= growth + rest)
            store(someKey());
        else if (roll <= growth + 3 * rest)
            erase(someKey());
        else if (roll <= growth + 7 * rest / 2)
            get(someKey());
        else
            walkFrom(someKey(), roll % 2 == 0);
    }

    Model model_;
    KeyedFixture f_;
    int levels_ = 0;
    int maxLevels_ = 0;

  private:
    std::mt19937 random_;
    std::string alphabet_;
    int minLength_, maxLength_;
    int counter_ = 0;
};

TEST(KeyedFileModel, MixedKeysOfOneToEightBytes) {
    {
        ScratchDir dir;
        Runner run(1, "ABCab\xE9", 1, 8);
        // The tree grows to two levels, then shrinks again under more deletes than stores.
        for (int i = 0; i < 900 && !::testing::Test::HasFatalFailure(); ++i)
            run.randomStep(60);
        EXPECT_GE(run.maxLevels_, 2);
        run.fullWalks();
        for (int i = 0; i < 1000 && !::testing::Test::HasFatalFailure(); ++i)
            run.randomStep(10);
        run.fullWalks();
    }
}

// One- and two-byte keys: nodes of more than 80 keys split by count, and merges stop at 81.
TEST(KeyedFileModel, ShortKeysFillNodesBeyondEightyKeys) {
    std::string bytes;
    for (int c = 1; c <= 200; ++c)
        bytes += static_cast<char>(c);
    for (int maxLength : {1, 2}) {
        ScratchDir dir;
        // One-byte keys offer 200 different keys. For two bytes the alphabet is cut to the 40
        // values 61 to 100, giving 40 + 1600 possible keys.
        Runner run(7, maxLength == 1 ? bytes : bytes.substr(60, 40), 1, maxLength);
        for (int i = 0; i < 900 && !::testing::Test::HasFatalFailure(); ++i)
            i % 3 == 2 ? run.erase(run.someKey()) : run.store(run.newKey());
        run.fullWalks();
        // someKey may still name an absent key, which erases nothing; the loop goes on until the
        // map is empty.
        while (!run.model_.empty() && !::testing::Test::HasFatalFailure())
            run.erase(run.someKey());
    }
}

TEST(KeyedFileModel, GrowsToThreeLevelsAndShrinksToAnEmptyRoot) {
    ScratchDir dir;
    Runner run(11, "ABCDEFGH", 8, 8);
    // Keys of 8 bytes let a node hold at most 31, as 1 + 31 * 8 = 249 and one more would need 257.
    // The third level comes when the root, with its 32 children, has to split.
    while (run.levels_ < 3 && !::testing::Test::HasFatalFailure())
        run.chance(85) ? run.store(run.newKey()) : run.erase(run.someKey());
    EXPECT_GE(run.maxLevels_, 3);
    run.fullWalks();
    // Occasional stores mix insertions into the shrinking tree, but erases far outnumber them, so
    // the map still empties.
    while (!run.model_.empty() && !::testing::Test::HasFatalFailure()) {
        run.erase(run.someKey());
        if (run.chance(5)) run.store(run.newKey());
    }
    EXPECT_EQ(run.levels_, 1);
    std::vector<std::uint8_t> idx = run.f_.index();
    // The root word has its low byte first, and the shift binds tighter than the OR.
    int root = idx[28] | idx[29] << 8;
    EXPECT_EQ(idx[static_cast<std::size_t>(root - 1) * 512 + 249], 0);  // an empty root leaf
}

}  // namespace
}  // namespace store
