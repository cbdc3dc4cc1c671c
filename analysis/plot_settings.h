// The plot settings: the 22 indicator constants in "TRV.PLT" in the data directory, one
// 512-byte block whose first 44 bytes hold the words in constant order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/indicators/indicator_series.h"
#include "common/store/binary_fields.h"

namespace plotmod {

constexpr const char* kPlotSettingsFile = "TRV.PLT";
constexpr std::size_t kPlotSettingsBytes = 44;

// The constants of a block of which `bytesRead` bytes came from the file. A word the file
// does not hold in full takes its default: a zero period would be no period at all.
IndicatorConstants decodePlotSettings(store::ConstBytes block, std::size_t bytesRead);

// The block as it is written: the words at their offsets, the rest zero.
std::array<std::uint8_t, 512> encodePlotSettings(const IndicatorConstants& c);

// The defaults when the file cannot be opened.
IndicatorConstants loadPlotSettings(const std::string& dataDirectory);

// Creates the file when missing; a file that cannot be opened is skipped without a word.
void savePlotSettings(const std::string& dataDirectory, const IndicatorConstants& c);

}  // namespace plotmod
