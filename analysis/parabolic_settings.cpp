/*
 * Moves a security's parabolic side and its four dates between the price file header and
 * ParabolicSettings. Loading opens the file, takes the decoded header and hands it to the
 * conversion function, which can also be called with a header already in hand. Saving skips that
 * decoded form and patches the raw header block in place.
 */
#include "analysis/parabolic_settings.h"

#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "platform/file_services.h"

namespace plotmod {

void parabolicSettingsOf(const store::PriceFileHeader& header, store::MarketDate windowEndDate,
                         ParabolicSettings& settings) {
    // A side of 0 makes the stored dates irrelevant: a window ending at 4000 gives 'L' and 4000 in
    // all four dates.
    if (header.parabolicPosition == 0) {
        settings.paraSide = 'L';
        settings.paraLongEntryDate = settings.paraLowestLowDate = windowEndDate;
        settings.paraShortEntryDate = settings.paraHighestHighDate = windowEndDate;
        return;
    }
    settings.paraSide = static_cast<char>(header.parabolicPosition);
    settings.paraLongEntryDate = header.parabolicDates[0];
    settings.paraShortEntryDate = header.parabolicDates[1];
    settings.paraLowestLowDate = header.parabolicDates[2];
    settings.paraHighestHighDate = header.parabolicDates[3];
}

void loadParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           store::MarketDate windowEndDate, ParabolicSettings& settings) {
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header, platform::Access::kRead);
    // Returning here leaves the caller's values untouched, so they must hold something sensible
    // before the call.
    if (handle < 0) return;
    store::closePriceFile(handle);
    parabolicSettingsOf(header, windowEndDate, settings);
}

bool saveParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           const ParabolicSettings& settings) {
    // changePriceHeader gives 0 for success, which the comparison turns into true.
    return store::changePriceHeader(dataDirectory, ticker, [&](store::Bytes block) {
               block[kParabolicSideAt] = static_cast<std::uint8_t>(settings.paraSide);
               store::writeSigned16(block, kLongEntryAt, settings.paraLongEntryDate);
               store::writeSigned16(block, kShortEntryAt, settings.paraShortEntryDate);
               store::writeSigned16(block, kLowestLowAt, settings.paraLowestLowDate);
               store::writeSigned16(block, kHighestHighAt, settings.paraHighestHighDate);
           }) == 0;
}

}  // namespace plotmod
