// The system parameters: one 512-byte record in "SYSPARMS.IDX" in the suite directory, written
// by the suite's set-up and read by both programs at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/store/binary_fields.h"
#include "common/store/market_date.h"

namespace store {

// The colour pairs of the text screens.
struct ScreenColours {
    std::uint16_t screenFg = 0, screenBg = 0;
    std::uint16_t fieldFg = 0, fieldBg = 0;
    std::uint16_t editFg = 0, editBg = 0;
    std::uint16_t frameFg = 0, frameBg = 0;
    std::uint16_t titleFg = 0;
    std::uint16_t helpTextFg = 0, helpTextBg = 0;
    std::uint16_t helpLineFg = 0, helpLineBg = 0;
    std::uint16_t helpFrameFg = 0, helpFrameBg = 0;
};

// The colours of the chart screen (its labels and background are screen fg and bg).
struct ChartColours {
    std::uint16_t value = 0;     // values, cursor and markers
    std::uint16_t helpText = 0;  // help texts and input fields when the colour argument is 1
    std::uint16_t priceBar = 0;
    std::uint16_t closeMark = 0;
    std::uint16_t bandDot = 0;
    std::uint16_t reference = 0;
    std::uint16_t firstSeries = 0;
    std::uint16_t secondSeries = 0;
};

struct SystemParameters {
    std::string dataDirectory;  // always ends with a backslash once loaded; up to 15 characters
    std::string adapterType;    // up to 3 characters; the chart compares it with "CGA"
    ScreenColours colours;
    ChartColours chart;
    std::array<std::uint16_t, 7> unusedWords154{};  // other programs' words, kept
    std::uint16_t unusedWord210 = 0;
    HolidayTable holidayTable{};
};

constexpr std::size_t kSystemParametersSize = 512;
constexpr const char* kSystemParametersFile = "SYSPARMS.IDX";

// Decodes the fields these programs use from the record (a short record reads as if padded
// with zeros). The data directory is the text as stored, without the backslash rule.
SystemParameters decodeSystemParameters(ConstBytes block);

// The record as the set-up writes it: the fields above at their offsets, all else zero.
std::array<std::uint8_t, kSystemParametersSize> encodeSystemParameters(const SystemParameters& p);

// The stored directory as file names use it: a backslash appended when missing.
std::string withTrailingBackslash(const std::string& directory);

// The suite's own colour scheme, used by the set-up and, when no system parameters can be
// read at all, so that the screens stay legible.
ScreenColours defaultScreenColours();
ChartColours defaultChartColours();

}  // namespace store
