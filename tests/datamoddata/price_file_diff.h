// What a scenario did to the price files: the files of the data directory compared with the
// copies the fixture kept before the program ran, day record by day record.
#pragma once

#include <filesystem>
#include <string>

namespace datamoddata {

// One report for every price file (*.DAT but the security list) of `before` and `after`, in
// name order: its size, whether its header changed, and every record slot that differs, with
// its date, the stored words before and after, and the 15 bytes now stored.
std::string diffPriceFiles(const std::filesystem::path& before, const std::filesystem::path& after);

// Compares `report` with the expected file: a missing one is written (and fails), a differing
// one is kept beside it as *.actual.diff. True when they agree.
bool matchesExpected(const std::string& report, const std::filesystem::path& expected);

}  // namespace datamoddata
