// For the kill tests of the file operations: what must hold after a kill at any disk change,
// and the security list's own check.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/store/keyed/keyed_file_checker.h"
#include "common/store/security_list.h"
#include "datamod/testing/operation_fixture.h"

namespace datamod::testing {

// After a kill, as the next run of any program finds it: the list opened for change, which
// plays back the journal of a change the kill cut short, then SECLIST holding to every rule of
// the keyed format.
inline void expectSoundList() {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
    store::closeSecurityList(list);
    const store::KeyedFileReport report =
        store::checkKeyedFile("DATA/SECLIST.IDX", "DATA/SECLIST.DAT", store::kSecurityRecordLength);
    std::string faults;
    for (const std::string& fault : report.faults)
        faults += fault + "\n";
    EXPECT_EQ(faults, "");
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
