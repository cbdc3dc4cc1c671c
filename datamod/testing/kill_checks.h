// For the kill tests of the file operations: what must hold after a kill at any disk change,
// and the security list's own check.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/store/keyed/testing/keyed_file_checker.h"
#include "common/store/security_list.h"
#include "datamod/testing/operation_fixture.h"

namespace datamod::testing {

// SECLIST holds to every rule of the keyed format. The list's store writes a new key's record
// before its index names it and frees a deleted key's record after its index lets it go, and
// has no journal yet: a kill between leaves one record neither used nor free, a record lost
// to reuse and never an entry. That one leak is allowed, nothing else.
inline void expectSoundList() {
    const store::testing::KeyedFileReport report = store::testing::checkKeyedFile(
        "DATA/SECLIST.IDX", "DATA/SECLIST.DAT", store::kSecurityRecordLength);
    std::string faults;
    int leaked = 0;
    for (const std::string& fault : report.faults) {
        if (fault.rfind("record ", 0) == 0 &&
            fault.find(" neither used nor free") != std::string::npos)
            ++leaked;
        else
            faults += fault + "\n";
    }
    EXPECT_EQ(faults, "");
    EXPECT_LE(leaked, 1);
}

// `count` securities `prefix` + 10, 11, …, each with January 1990's days, and their files.
inline std::vector<Security> writeNumberedSecurities(OperationFixture& f, const std::string& prefix,
                                                     int count) {
    std::vector<Security> securities;
    for (int k = 0; k < count; ++k)
        securities.push_back({prefix + std::to_string(10 + k), "SECURITY " + std::to_string(k),
                              day(1990, 1, 1), day(1990, 1, 31)});
    f.writeSecurities(securities);
    return securities;
}

// The data directory as it stands, put back before each kill.
class PristineData {
  public:
    explicit PristineData(const OperationFixture& f) : copy_(f.dir.path() / "PRISTINE") {
        std::filesystem::copy("DATA", copy_);
    }
    void restore() const {
        std::filesystem::remove_all("DATA");
        std::filesystem::copy(copy_, "DATA");
    }

  private:
    std::filesystem::path copy_;
};

}  // namespace datamod::testing
