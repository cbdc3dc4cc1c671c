#include "analysis/plot_settings.h"

#include "analysis/indicator_constants.h"
#include "common/store/block_io.h"
#include "platform/file_services.h"

namespace plotmod {

IndicatorConstants decodePlotSettings(store::ConstBytes block, std::size_t bytesRead) {
    IndicatorConstants c;
    for (const ConstantRange& range : kConstantRanges) {
        const std::size_t offset = static_cast<std::size_t>(range.word) * 2;
        if (offset + 2 > bytesRead) continue;
        c.*range.member = static_cast<std::int16_t>(store::readUnsigned16(block, offset));
    }
    return c;
}

std::array<std::uint8_t, 512> encodePlotSettings(const IndicatorConstants& c) {
    std::array<std::uint8_t, 512> block{};
    for (const ConstantRange& range : kConstantRanges) {
        const std::size_t offset = static_cast<std::size_t>(range.word) * 2;
        store::writeSigned16(block, offset, static_cast<std::uint16_t>(c.*range.member));
    }
    return block;
}

IndicatorConstants loadPlotSettings(const std::string& dataDirectory) {
    const int handle =
        platform::openFile(dataDirectory + kPlotSettingsFile, platform::Access::kRead);
    if (handle < 0) return IndicatorConstants{};
    std::array<std::uint8_t, 512> block{};
    const long got = store::readBlock(handle, 1, block);
    platform::closeFile(handle);
    return decodePlotSettings(block, got > 0 ? static_cast<std::size_t>(got) : 0);
}

void savePlotSettings(const std::string& dataDirectory, const IndicatorConstants& c) {
    const int handle = platform::createFile(dataDirectory + kPlotSettingsFile);
    if (handle < 0) return;
    const std::array<std::uint8_t, 512> block = encodePlotSettings(c);
    store::writeBlock(handle, 1, block);
    platform::closeFile(handle);
}

}  // namespace plotmod
