// Comparing the snapshots a scenario wrote with the expected ones kept beside its key script.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Whether two snapshot files hold the same thing: pictures (.png) pixel for pixel after
// decoding, everything else byte for byte. `difference` says where they first differ.
bool sameSnapshot(const std::filesystem::path& expected, const std::filesystem::path& actual,
                  std::string& difference);

// The expected snapshot files of a scenario folder: its .txt, .attr and .png files except the
// key script and files of earlier failures ("*.actual.*").
std::vector<std::filesystem::path> expectedSnapshots(const std::filesystem::path& scenario);

// "end.txt" → "end.actual.txt": where a differing snapshot is kept for inspection.
std::filesystem::path actualPathFor(const std::filesystem::path& expected);

// Compares every snapshot in `snapDir` with the scenario's expected files: writes a missing
// expected file into the scenario folder, a differing one beside it as *.actual.*, and counts
// expected files that were not written. Problems go to `report`, one per line; true when
// there are none.
bool compareSnapshots(const std::filesystem::path& scenario, const std::filesystem::path& snapDir,
                      std::vector<std::string>& report);

}  // namespace e2e
