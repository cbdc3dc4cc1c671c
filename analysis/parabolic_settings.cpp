#include "analysis/parabolic_settings.h"

#include <array>
#include <cstdint>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "platform/file_services.h"

namespace plotmod {

namespace {

store::MarketDate dateAt(store::ConstBytes block, std::size_t offset) {
    return static_cast<store::MarketDate>(store::readSigned16(block, offset));
}

}  // namespace

void loadParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           store::MarketDate windowEndDate, ParabolicSettings& settings) {
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header, platform::Access::kRead);
    if (handle < 0) return;
    std::array<std::uint8_t, store::kBlockSize> block{};
    const long got = store::readBlock(handle, store::kPriceHeaderBlock, block);
    store::closePriceFile(handle);
    if (got != static_cast<long>(block.size())) return;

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

bool saveParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           const ParabolicSettings& settings) {
    return store::changePriceHeader(dataDirectory, ticker, [&](store::Bytes block) {
               block[kParabolicSideAt] = static_cast<std::uint8_t>(settings.paraSide);
               store::writeSigned16(block, kLongEntryAt, settings.paraLongEntryDate);
               store::writeSigned16(block, kShortEntryAt, settings.paraShortEntryDate);
               store::writeSigned16(block, kLowestLowAt, settings.paraLowestLowDate);
               store::writeSigned16(block, kHighestHighAt, settings.paraHighestHighDate);
           }) == 0;
}

}  // namespace plotmod
