// The system parameters: one 512-byte record in "SYSPARMS.IDX" in the suite directory, written
// by the suite's set-up and read by both programs at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Byte map of the record, the first 512 bytes of the file (little-endian; the holidays read by
// readSigned16, the other words unsigned, all written by writeSigned16; a text ends at its
// first NUL or at its width):
//   offset  size  field            meaning
//   0       14    data directory   prefix of every data file name, once it ends in a backslash
//   14      3     adapter type     the chart compares it with "CGA"
//   17      3     text 3           texts 3 to 13 belong to other programs of the suite
//   20      4     text 4
//   24      4     text 5
//   28      14    text 6
//   42      6     text 7
//   48      6     text 8
//   54      2     text 9
//   56      10    text 10
//   66      1     text 11
//   67      1     text 12
//   68      1     text 13
//   69      81    -                unused
//   150     2     screen fg        the text screens; the chart's labels
//   152     2     screen bg        the text screens; the chart's background
//   154     14    words 154..166   seven words of other programs, read and kept
//   168     2     field fg         input fields of the forms
//   170     2     field bg
//   172     2     edit fg          the field being edited
//   174     2     edit bg
//   176     2     frame fg         the frames of the forms
//   178     2     frame bg
//   180     2     title fg         the titles in those frames
//   182     2     help text fg     the text of a help window
//   184     2     help text bg
//   186     2     help line fg     the prompt row under a help window
//   188     2     help line bg
//   190     2     help frame fg    the frame of a help window
//   192     2     help frame bg
//   194     2     chart value      the chart's values, cursor and markers
//   196     2     chart help text  the chart's help texts and fields when the colour argument is 1
//   198     2     price bar
//   200     2     close mark
//   202     2     band dot         the band dots and the limit dots
//   204     2     reference        the zero and reference lines of the indicator pane
//   206     2     first series
//   208     2     second series
//   210     2     word 210         another program's, read and kept
//   212     20    holidays         ten market dates; an entry of 0 or below is no holiday
//   232     280   -                unused
constexpr std::size_t kSystemParametersSize = 512;
constexpr const char* kSystemParametersFile = "SYSPARMS.IDX";

// Decodes the fields these programs use from the record (a short record reads as if padded
// with zeros). The data directory is the text as stored, without the backslash rule.
SystemParameters decodeSystemParameters(ConstBytes block);

// The record as the set-up writes it: the fields above at their offsets, all else zero.
std::array<std::uint8_t, kSystemParametersSize> encodeSystemParameters(const SystemParameters& p);

// The stored directory as file names use it: a backslash appended when missing.
std::string withTrailingBackslash(const std::string& directory);

// The data directory must lie inside the suite directory: the text read as a DOS path (a drive
// and a leading separator stand for the suite directory) may hold no ".." and no part that is
// no plain file name. Empty when it does; otherwise what is wrong, for the programs to say
// before they end.
std::string dataDirectoryRefusal(std::string_view dataDirectory);

// The suite's own colour scheme, used by the set-up and, when no system parameters can be
// read at all, so that the screens stay legible.
ScreenColours defaultScreenColours();
ChartColours defaultChartColours();

}  // namespace store
