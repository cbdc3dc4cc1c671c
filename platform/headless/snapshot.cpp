#include "platform/headless/snapshot.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

// The largest graphics screen a snapshot takes; anything beyond is not a PC mode.
constexpr int kMaxPictureSide = 4096;

int snapshotColumns(const VideoMemory& video) {
    return video.columns > 0 && video.columns <= kTextColumns ? video.columns : kTextColumns;
}

bool writeText(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    return static_cast<bool>(out);
}

bool writePicture(const VideoMemory& video, const std::string& path) {
    if (video.width <= 0 || video.height <= 0 || video.width > kMaxPictureSide ||
        video.height > kMaxPictureSide)
        return false;
    std::size_t count =
        static_cast<std::size_t>(video.width) * static_cast<std::size_t>(video.height);
    std::vector<std::uint8_t> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        // Memory the mode has not filled in reads as colour 0.
        std::uint8_t index = i < video.pixels.size() ? video.pixels[i] : 0;
        const Rgb& colour = video.palette[index];
        rgb[i * 3] = colour.r, rgb[i * 3 + 1] = colour.g, rgb[i * 3 + 2] = colour.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(video.width);
    image.height = static_cast<png_uint_32>(video.height);
    image.format = PNG_FORMAT_RGB;
    int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace

std::string textSnapshot(const VideoMemory& video) {
    std::string out;
    int columns = snapshotColumns(video);
    for (int row = 0; row < kTextRows; ++row) {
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
    for (const TextTrace& trace : video.textTrace) {
        out += std::to_string(trace.x) + " " + std::to_string(trace.y) + " " +
               std::to_string(trace.colour) + " " + cp437ToUtf8(trace.text) + "\n";
    }
    return out;
}

bool writeSnapshot(const VideoMemory& video, const std::string& prefix, const std::string& name) {
    std::string base = prefix + name;
    std::filesystem::path folder = std::filesystem::path(base).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (video.graphics)
        return writePicture(video, base + ".png") &
               writeText(base + ".txt", graphicsTextSnapshot(video));
    return writeText(base + ".txt", textSnapshot(video)) &
           writeText(base + ".attr", attributeSnapshot(video));
}

}  // namespace platform
