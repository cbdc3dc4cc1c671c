/*
 * Converts the indicator constants to and from one block of 16-bit words and keeps that block in
 * the plot settings file. Both directions walk kConstantRanges, so a constant's offset and its
 * member come from the same table entry. Loading falls back to defaults where the file is missing
 * or short, and saving reports whether the whole block was written.
 */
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
        // With 9 bytes read, word 4 would need bytes 8 and 9; 8 + 2 > 9 skips it, and the default
        // already in c stays.
        if (offset + 2 > bytesRead) continue;
        // The cast keeps the bits: 0xFED4 becomes -300 as a signed value and is encoded back to
        // the same two bytes.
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
    static_cast<void>(platform::closeFile(handle));  // opened for reading: nothing to report
    // A failed read counts as zero bytes, which leaves the constants at their defaults.
    return decodePlotSettings(block, got > 0 ? static_cast<std::size_t>(got) : 0);
}

bool savePlotSettings(const std::string& dataDirectory, const IndicatorConstants& c) {
    const std::string path = dataDirectory + kPlotSettingsFile;
    // This must be asked before createFile. Afterwards the file would be there in either case, and
    // a failed save could delete settings that existed before it.
    const bool existed = platform::findFile(path).found;
    const int handle = platform::createFile(path);
    if (handle < 0) return false;
    const std::array<std::uint8_t, store::kBlockSize> block = encodePlotSettings(c);
    const bool written = store::writeBlock(handle, 1, block) == static_cast<long>(block.size());
    const bool closed = platform::closeFile(handle) == 0;
    if (written && closed) return true;
    // A new file that holds no whole block would give some constants their defaults.
    if (!existed) static_cast<void>(platform::deleteFile(path));  // nothing more can be done
    return false;
}

}  // namespace plotmod
