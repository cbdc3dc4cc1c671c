#include "analysis/plot_settings.h"

#include "analysis/indicator_constants.h"
#include "common/store/block_io.h"
#include "platform/file_services.h"

namespace plotmod {
namespace {

// Word w of the file is its bytes 2w and 2w + 1.
std::size_t offsetOf(const ConstantRange& range) {
    return static_cast<std::size_t>(range.word) * 2;
}

}  // namespace

IndicatorConstants decodePlotSettings(store::ConstBytes block, std::size_t bytesRead) {
    IndicatorConstants c;
    for (const ConstantRange& range : kConstantRanges) {
        const std::size_t offset = offsetOf(range);
        if (offset + 2 > bytesRead) continue;
        c.*range.member = static_cast<std::int16_t>(store::readUnsigned16(block, offset));
    }
    return c;
}

std::array<std::uint8_t, store::kBlockSize> encodePlotSettings(const IndicatorConstants& c) {
    std::array<std::uint8_t, store::kBlockSize> block{};
    for (const ConstantRange& range : kConstantRanges) {
        store::writeSigned16(block, offsetOf(range), static_cast<std::uint16_t>(c.*range.member));
    }
    return block;
}

IndicatorConstants loadPlotSettings(const std::string& dataDirectory) {
    const int handle =
        platform::openFile(dataDirectory + kPlotSettingsFile, platform::Access::kRead);
    if (handle < 0) return IndicatorConstants{};
    std::array<std::uint8_t, store::kBlockSize> block{};
    const long got = store::readBlock(handle, 1, block);
    platform::closeFile(handle);
    return decodePlotSettings(block, got > 0 ? static_cast<std::size_t>(got) : 0);
}

void savePlotSettings(const std::string& dataDirectory, const IndicatorConstants& c) {
    const int handle = platform::createFile(dataDirectory + kPlotSettingsFile);
    if (handle < 0) return;
    const std::array<std::uint8_t, store::kBlockSize> block = encodePlotSettings(c);
    store::writeBlock(handle, 1, block);
    platform::closeFile(handle);
}

}  // namespace plotmod
