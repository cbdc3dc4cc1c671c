/*
 * Renders the video memory to strings and writes them to files, choosing the pair of files by
 * whether the screen is in a graphics mode. The string builders only read the memory and touch no
 * file, so tests can call them alone. writeSnapshot names the files, creates the folder and
 * combines the two results into one.
 */
#include "platform/headless/snapshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/png_picture.h"
#include "platform/screen_frame.h"

namespace platform {

namespace {

// The largest graphics screen a snapshot takes; anything beyond is not a PC mode.
constexpr int kMaxPictureSide = 4096;

// A column count of zero, below zero or above kTextColumns falls back to kTextColumns, which keeps
// the loops over the cells within a row.
int snapshotColumns(const VideoMemory& video) {
    return video.columns > 0 && video.columns <= kTextColumns ? video.columns : kTextColumns;
}

bool writeText(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Closing comes before the check because buffered output may fail only when it is flushed.
    out.close();
    return static_cast<bool>(out);
}

bool writePicture(const VideoMemory& video, const std::string& path) {
    // The size is checked before the frame is built from it, so an absurd width or height yields
    // false and no picture.
    if (video.width <= 0 || video.height <= 0 || video.width > kMaxPictureSide ||
        video.height > kMaxPictureSide)
        return false;
    return writePngFile(path, graphicsFrame(video));
}

}  // namespace

std::string textSnapshot(const VideoMemory& video) {
    std::string out;
    int columns = snapshotColumns(video);
    for (int row = 0; row < kTextRows; ++row) {
        // Each cell gives one character but perhaps several bytes, so rows of equal width can
        // differ in byte length.
        for (int col = 0; col < columns; ++col)
            appendUtf8(out, cp437ToUnicode(video.cell(row, col).ch));
        out += '\n';
    }
    out += "cursor: " + std::to_string(video.cursorRow) + " " + std::to_string(video.cursorCol) +
           (video.cursorHidden ? " hidden\n" : " shown\n");
    out += "beeps: " + std::to_string(video.beeps) + "\n";
    return out;
}

std::string attributeSnapshot(const VideoMemory& video) {
    std::string out;
    int columns = snapshotColumns(video);
    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < columns; ++col) {
            // Two digits and the terminating null fit. Attribute 0x1E becomes "1E", so 80 columns
            // make a row of 160 digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", video.cell(row, col).attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

std::string graphicsTextSnapshot(const VideoMemory& video) {
    std::string out = "mode: " + std::to_string(video.mode) + "\n";
    out += "beeps: " + std::to_string(video.beeps) + "\n";
    // One line for each text drawn, in the stored order: x, y, colour, then the text, as in "10 20
    // 14 Up ↑".
    for (const TextTrace& trace : video.textTrace) {
        out += std::to_string(trace.x) + " " + std::to_string(trace.y) + " " +
               std::to_string(trace.colour) + " " + cp437ToUtf8(trace.text) + "\n";
    }
    return out;
}

bool writeSnapshot(const VideoMemory& video, const std::string& prefix, const std::string& name) {
    std::string base = prefix + name;
    // With prefix "snap/run-" and name "001" the folder is "snap" and "run-" begins the file name.
    // Without a folder part there is nothing to create.
    std::filesystem::path folder = std::filesystem::path(base).parent_path();
    // An error here is dropped because a folder that could not be made shows up as a failed write
    // below.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    // The single & evaluates both sides, so the text file is still written when the picture fails;
    // && would skip it.
    if (video.graphics)
        return writePicture(video, base + ".png") &
               writeText(base + ".txt", graphicsTextSnapshot(video));
    return writeText(base + ".txt", textSnapshot(video)) &
           writeText(base + ".attr", attributeSnapshot(video));
}

}  // namespace platform
