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

store::MarketDate dateAt(const std::array<std::uint8_t, store::kBlockSize>& block,
                         std::size_t offset) {
    return static_cast<store::MarketDate>(store::readSigned16(block, offset));
}

}  // namespace

void loadParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           store::MarketDate windowEndDate, ParabolicSettings& settings) {
    std::array<std::uint8_t, store::kBlockSize> block{};
    const int handle = openHeader(dataDirectory, ticker, block);
    if (handle < 0) return;
    store::closePriceFile(handle);

    const std::uint8_t side = block[kParabolicSideAt];
    if (side == 0) {
        settings.paraSide = 'L';
        settings.paraLongEntryDate = settings.paraLowestLowDate = windowEndDate;
        settings.paraShortEntryDate = settings.paraHighestHighDate = windowEndDate;
        return;
    }
    settings.paraSide = static_cast<char>(side);
    settings.paraLongEntryDate = dateAt(block, kLongEntryAt);
    settings.paraShortEntryDate = dateAt(block, kShortEntryAt);
    settings.paraLowestLowDate = dateAt(block, kLowestLowAt);
    settings.paraHighestHighDate = dateAt(block, kHighestHighAt);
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
