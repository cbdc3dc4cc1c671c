#include "analysis/parabolic_settings.h"

#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "platform/dos_path.h"

namespace plotmod {

namespace {

// The header's block, with its handle still open; −1 when there is none.
int openHeader(const std::string& dataDirectory, std::string_view ticker,
               std::array<std::uint8_t, store::kBlockSize>& block) {
    if (!platform::isPlainFileName(ticker)) return -1;
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header);
    if (handle < 0) return -1;
    store::readBlock(handle, store::kPriceHeaderBlock, block);
    return handle;
}

}  // namespace

void parabolicSettingsOf(const store::PriceFileHeader& header, store::MarketDate windowEndDate,
                         ParabolicSettings& settings) {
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
    if (!platform::isPlainFileName(ticker)) return;
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header);
    if (handle < 0) return;
    store::closePriceFile(handle);
    parabolicSettingsOf(header, windowEndDate, settings);
}

void saveParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           const ParabolicSettings& settings) {
    std::array<std::uint8_t, store::kBlockSize> block{};
    const int handle = openHeader(dataDirectory, ticker, block);
    if (handle < 0) return;
    block[kParabolicSideAt] = static_cast<std::uint8_t>(settings.paraSide);
    store::writeSigned16(block, kLongEntryAt, settings.paraLongEntryDate);
    store::writeSigned16(block, kShortEntryAt, settings.paraShortEntryDate);
    store::writeSigned16(block, kLowestLowAt, settings.paraLowestLowDate);
    store::writeSigned16(block, kHighestHighAt, settings.paraHighestHighDate);
    store::writeBlock(handle, store::kPriceHeaderBlock, block);
    store::closePriceFile(handle);
}

}  // namespace plotmod
