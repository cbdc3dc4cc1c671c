// For tests: ctrv's commands run as a user runs them, in a scratch suite directory, and what the
// suite holds afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/store/keyed/keyed_file_checker.h"
#include "common/store/security_list.h"
#include "platform/testing/scratch_dir.h"
#include "tools/ctrv/command_table.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"

namespace ctrv::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using platform::testing::readBytes;
using platform::testing::writeBytes;

struct Outcome {
    int status = 0;
    std::string out, err;
};

using CommandFunction = int (*)(const Arguments&, std::ostream&, std::ostream&);

constexpr const char* kToday = "--today=2027-01-06";  // a Wednesday

struct CommandFixture : ::testing::Test {
    platform::testing::ScratchDir dir;
    std::string share;

    CommandFixture() {
        fs::create_directory("share");
        for (const char* name : {"OLMLIB.MSG", "DATAMOD.MSG", "PLOTMOD.MSG"})
            platform::testing::writeBytes("share/" + std::string(name),
                                          {'M', 'S', 'G', static_cast<std::uint8_t>(name[0])});
        share = "--share=" + (dir.path() / "share").string();
    }

    // The command with the fixture's catalogues and today (2027-01-06).
    Outcome call(CommandFunction command, Arguments arguments) const {
        arguments.push_back(share);
        arguments.push_back(kToday);
        std::ostringstream out, err;
        Outcome r;
        r.status = command(arguments, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    void makeSuite() const { ASSERT_EQ(call(runInit, {}).status, 0); }

    static void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // Every file of the data directory, by name, for "nothing changed".
    static std::map<std::string, Bytes> dataFiles() {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator("DATA"))
            files[e.path().filename().string()] = platform::testing::readBytes(e.path().string());
        return files;
    }

    // Every file under the current directory, by path, for "nothing was written".
    static std::map<std::string, Bytes> suiteFiles() {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::recursive_directory_iterator("."))
            if (e.is_regular_file())
                files[e.path().string()] = platform::testing::readBytes(e.path().string());
        return files;
    }

    // The list's entries (ticker and fields 2 to 8), read without a change to it; "(no list)"
    // when it cannot be read so.
    static std::vector<std::string> entries() {
        store::KeyedFileState list;
        std::vector<std::string> found;
        if (store::openSecurityListToRead(list, "DATA\\") < 0) return {"(no list)"};
        store::SecurityFieldTexts texts;
        std::string t;
        for (int r = store::firstSecurity(list, t, texts); r != 0;
             r = store::nextSecurity(list, t, texts)) {
            std::string line = t;
            for (std::size_t k = 2; k <= 8; ++k)
                line += "|" + texts[k];
            found.push_back(line);
        }
        static_cast<void>(store::closeSecurityList(list));
        return found;
    }

    static std::vector<std::string> tickers() {
        std::vector<std::string> found;
        for (const std::string& e : entries())
            found.push_back(e.substr(0, e.find('|')));
        return found;
    }
};

// The suite as a change leaves it: the list's entries and every file of the data directory but
// the list's own (whose header each open to change it stamps) and its journal.
struct SuiteState {
    std::vector<std::string> entries;
    std::map<std::string, Bytes> files;
    bool operator==(const SuiteState&) const = default;
};

inline SuiteState suiteState() {
    SuiteState s{CommandFixture::entries(), CommandFixture::dataFiles()};
    for (const char* own : {"SECLIST.IDX", "SECLIST.DAT", "SECLIST.JNL"})
        s.files.erase(own);
    return s;
}

inline void PrintTo(const SuiteState& s, std::ostream* out) {
    for (const std::string& e : s.entries)
        *out << e << "\n";
    for (const auto& [name, bytes] : s.files)
        *out << name << " " << bytes.size() << "\n";
}

// A CSV file for ctrv import: a row for each of `days`, prices on sixteenths about `base`.
inline std::string priceCsv(const std::vector<store::MarketDate>& days, int base) {
    std::string csv = "Date,High,Low,Close,Volume\n";
    int k = 0;
    for (const store::MarketDate d : days) {
        const double close = base + (k++ % 13) / 16.0;
        csv += isoDate(d) + "," + std::to_string(close + 0.5) + "," + std::to_string(close - 0.5) +
               "," + std::to_string(close) + "," + std::to_string(1000 * (k % 7 + 1)) + "\n";
    }
    return csv;
}

// As the next run of any command finds the list after a kill: opened to change it, which puts
// back a change the kill cut short, then holding to every rule of the keyed format.
inline void expectSoundList() {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
    EXPECT_EQ(store::closeSecurityList(list), 0);
    EXPECT_EQ(
        store::checkKeyedFile("DATA/SECLIST.IDX", "DATA/SECLIST.DAT", store::kSecurityRecordLength)
            .describe(),
        "");
}

}  // namespace ctrv::testing
