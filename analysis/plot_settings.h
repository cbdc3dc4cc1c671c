// The plot settings: the 22 indicator constants in "TRV.PLT" in the data directory, one
// 512-byte block whose first 44 bytes hold the words in constant order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/indicators/indicator_series.h"
#include "common/store/binary_fields.h"
#include "common/store/block_io.h"

namespace plotmod {

// Byte map of TRV.PLT (little-endian; each word written by writeSigned16 and read unsigned;
// word w is the constant of word::ConstantWord w):
//   offset  size  field                  meaning
//   0       2     macdShortDays          "MACDI": first smoothing period in days
//   2       2     macdLongDays           "MACDI": second smoothing period in days
//   4       2     macdSignalDays         "MACDI": signal-line period in days
//   6       2     volOscPct1             "Vol Osc": first smoothing constant in percent
//   8       2     volOscPct2             "Vol Osc": second smoothing constant in percent
//   10      2     stochDays              "d Stoc": period in days, shown before the label
//   12      2     dmIndexDays            "DM Index": period in days
//   14      2     svmaDays               "SVMA": period
//   16      2     movingAvgDays          "Movng Avg": period in days
//   18      2     rsiDays                "RSI": period in days
//   20      2     zoomDays               "Zoom": the number of days shown
//   22      2     obvPctDays             "d OBV%": period in days, shown before the label
//   24      2     equalVolPct            "Equal Vol": smoothing constant in percent
//   26      2     slopeDays              "d Slope": period in days, shown before the label
//   28      2     phaseShortDays         "Phase": short-term days
//   30      2     phaseIntermediateDays  "Phase": intermediate-term days
//   32      2     skSdDays               "SK - SD": smoothing period
//   34      2     moneyFlowDays          "Money FLW": period in days
//   36      2     adxDays                "ADX-ADXR": period in days
//   38      2     zigzagPct              "ZigZag": reversal constant in percent
//   40      2     volIndexDays           "P Vol Ind" and "N Vol Ind": period in days
//   42      2     vaPctDays              "d VA%": period in days, shown before the label
//   44      468   -                      written as zero, ignored on reading
// The same file serves every security; a security's own parabolic settings live in its price
// file header (parabolic_settings.h).
constexpr const char* kPlotSettingsFile = "TRV.PLT";
constexpr std::size_t kPlotSettingsBytes = 44;

// The constants of a block of which `bytesRead` bytes came from the file. A word the file
// does not hold in full takes its default: a zero period would be no period at all.
IndicatorConstants decodePlotSettings(store::ConstBytes block, std::size_t bytesRead);

// The block as it is written: the words at their offsets, the rest zero.
std::array<std::uint8_t, store::kBlockSize> encodePlotSettings(const IndicatorConstants& c);

// The defaults when the file cannot be opened.
IndicatorConstants loadPlotSettings(const std::string& dataDirectory);

// Writes the block, creating the file when missing. False when it could not be written (a
// read-only folder, a full disk, a file that is a symbolic link); a file made for it is then
// deleted again, so a failed save leaves no part of one.
bool savePlotSettings(const std::string& dataDirectory, const IndicatorConstants& c);

}  // namespace plotmod
