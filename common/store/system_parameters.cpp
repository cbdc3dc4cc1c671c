/*
 * Converts the 512-byte system parameter record to and from SystemParameters, and supplies the
 * rules and defaults that go with it. Decoding and encoding share the offsets and one table of
 * colour words, so a word moved there moves in both directions. Decoding leaves the data directory
 * as stored: the caller applies dataDirectoryRefusal and withTrailingBackslash itself. Nothing
 * here opens a file.
 */
#include "common/store/system_parameters.h"

#include <algorithm>
#include <cctype>

#include "platform/dos_path.h"

namespace store {
namespace {

constexpr std::size_t kDataDirectoryOffset = 0, kDataDirectoryWidth = 14;
constexpr std::size_t kAdapterTypeOffset = 14, kAdapterTypeWidth = 3;
constexpr std::size_t kHolidayTableOffset = 212;

// The colour words of the record, in the order of their offsets.
struct ColourWord {
    // One table serves two structs: exactly one of `screen` and `chart` is set in each row, and
    // colourOf follows that one. A row with neither would dereference a null member pointer.
    std::size_t offset;
    std::uint16_t ScreenColours::*screen;
    std::uint16_t ChartColours::*chart;
};
// The offsets skip 154 to 167 and 210, words of other programs that are carried separately so that
// decoding and encoding again keeps them.
constexpr ColourWord kColourWords[] = {
    {150, &ScreenColours::screenFg, nullptr},    {152, &ScreenColours::screenBg, nullptr},
    {168, &ScreenColours::fieldFg, nullptr},     {170, &ScreenColours::fieldBg, nullptr},
    {172, &ScreenColours::editFg, nullptr},      {174, &ScreenColours::editBg, nullptr},
    {176, &ScreenColours::frameFg, nullptr},     {178, &ScreenColours::frameBg, nullptr},
    {180, &ScreenColours::titleFg, nullptr},     {182, &ScreenColours::helpTextFg, nullptr},
    {184, &ScreenColours::helpTextBg, nullptr},  {186, &ScreenColours::helpLineFg, nullptr},
    {188, &ScreenColours::helpLineBg, nullptr},  {190, &ScreenColours::helpFrameFg, nullptr},
    {192, &ScreenColours::helpFrameBg, nullptr}, {194, nullptr, &ChartColours::value},
    {196, nullptr, &ChartColours::helpText},     {198, nullptr, &ChartColours::priceBar},
    {200, nullptr, &ChartColours::closeMark},    {202, nullptr, &ChartColours::bandDot},
    {204, nullptr, &ChartColours::reference},    {206, nullptr, &ChartColours::firstSeries},
    {208, nullptr, &ChartColours::secondSeries},
};
constexpr std::size_t kUnusedWordsOffset = 154, kUnusedWord210Offset = 210;

std::uint16_t& colourOf(SystemParameters& p, const ColourWord& w) {
    return w.screen != nullptr ? p.colours.*w.screen : p.chart.*w.chart;
}

}  // namespace

SystemParameters decodeSystemParameters(ConstBytes block) {
    // Starts as zeros, so a short block leaves the rest at 0: from one of 160 bytes the first two
    // colours are read and later ones become 0. Bytes past 512 are ignored.
    std::array<std::uint8_t, kSystemParametersSize> record{};
    std::copy_n(block.begin(), std::min(block.size(), record.size()), record.begin());

    SystemParameters p;
    p.dataDirectory = getTextField(record, kDataDirectoryOffset, kDataDirectoryWidth);
    p.adapterType = getTextField(record, kAdapterTypeOffset, kAdapterTypeWidth);
    for (const ColourWord& w : kColourWords)
        colourOf(p, w) = readUnsigned16(record, w.offset);
    for (std::size_t i = 0; i < p.unusedWords154.size(); ++i)
        p.unusedWords154[i] = readUnsigned16(record, kUnusedWordsOffset + 2 * i);
    p.unusedWord210 = readUnsigned16(record, kUnusedWord210Offset);
    // Read as signed, so that an entry below 0 stays negative and is recognised as no holiday. The
    // tenth is at 212 + 18 = 230.
    for (std::size_t i = 0; i < p.holidayTable.size(); ++i)
        p.holidayTable[i] =
            static_cast<MarketDate>(readSigned16(record, kHolidayTableOffset + 2 * i));
    return p;
}

std::array<std::uint8_t, kSystemParametersSize> encodeSystemParameters(const SystemParameters& p) {
    std::array<std::uint8_t, kSystemParametersSize> record{};
    putTextField(record, kDataDirectoryOffset, p.dataDirectory, kDataDirectoryWidth);
    putTextField(record, kAdapterTypeOffset, p.adapterType, kAdapterTypeWidth);
    // colourOf returns a reference that can be written through, which a const object cannot give;
    // hence the copy.
    SystemParameters copy = p;
    for (const ColourWord& w : kColourWords)
        writeSigned16(record, w.offset, colourOf(copy, w));
    for (std::size_t i = 0; i < p.unusedWords154.size(); ++i)
        writeSigned16(record, kUnusedWordsOffset + 2 * i, p.unusedWords154[i]);
    writeSigned16(record, kUnusedWord210Offset, p.unusedWord210);
    for (std::size_t i = 0; i < p.holidayTable.size(); ++i)
        writeSigned16(record, kHolidayTableOffset + 2 * i, p.holidayTable[i]);
    return record;
}

std::string withTrailingBackslash(const std::string& directory) {
    // An empty directory becomes a lone backslash.
    if (!directory.empty() && directory.back() == '\\') return directory;
    return directory + '\\';
}

// Takes the path part by part and stops at the first one that is not acceptable. "C:\STOCKS\DATA"
// loses its drive and gives "", "STOCKS" and "DATA", which pass; in "DATA\..\X" the second part
// ends the loop. An empty text has no parts and passes.
std::string dataDirectoryRefusal(std::string_view dataDirectory) {
    std::string_view rest = dataDirectory;
    // The cast is needed because isalpha is undefined for a negative char.
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        rest.remove_prefix(2);
    bool inside = true;
    while (inside && !rest.empty()) {
        // Without a further separator the search gives npos, which min turns into the length of
        // the rest: the last part.
        const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
        const std::string_view part = rest.substr(0, end);
        // Empty parts come from a leading or doubled separator and name no directory of their own.
        inside = part.empty() || part == "." || platform::isPlainFileName(part);
        // Steps over the separator too, but not past the end: for a last part "DATA" end + 1 is 5,
        // and only 4 characters may be removed.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (inside) return {};
    return std::string(kSystemParametersFile) + " names the data directory " +
           std::string(dataDirectory) +
           ", which lies outside the suite directory; set it to a folder inside it.";
}

ScreenColours defaultScreenColours() {
    ScreenColours c;
    c.screenFg = 15, c.screenBg = 1;     // white on blue
    c.fieldFg = 0, c.fieldBg = 3;        // black on cyan
    c.editFg = 14, c.editBg = 0;         // yellow on black
    c.frameFg = 11, c.frameBg = 1;       // light cyan on blue
    c.titleFg = 14;                      // yellow on the frame's blue
    c.helpTextFg = 0, c.helpTextBg = 7;  // black on grey
    // White on red, and below it blue on grey.
    c.helpLineFg = 15, c.helpLineBg = 4;
    c.helpFrameFg = 1, c.helpFrameBg = 7;
    return c;
}

// The values lie between 8 and 15, the bright half of the 16 colours, because the chart is drawn
// on the screen background, blue by default.
ChartColours defaultChartColours() {
    ChartColours c;
    c.value = 14;
    c.helpText = 11;
    c.priceBar = 15;
    c.closeMark = 12;
    c.bandDot = 10;
    c.reference = 8;
    c.firstSeries = 11;
    c.secondSeries = 13;
    return c;
}

}  // namespace store
