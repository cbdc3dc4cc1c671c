/*
 * Encodes an indexed frame as a colour-mapped PNG in memory with libpng's simplified API, and
 * writes such bytes to a file. An empty vector is the one sign of failure between the two
 * functions, so the file is not opened until there is a whole picture to put in it.
 */
#include "platform/png_picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

// Larger than any mode scaled up for a screen; anything beyond is a fault, not a picture.
constexpr int kLargestSide = 16384;

}  // namespace

std::vector<std::uint8_t> encodePng(const IndexedFrame& frame) {
    // The pixel count must match exactly, since libpng is given only the sides and reads width ×
    // height bytes from the buffer.
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide ||
        frame.height > kLargestSide ||
        frame.pixels.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return {};
    const int entries = std::clamp(frame.colours, 1, 256);
    std::array<std::uint8_t, 256 * 3> colourMap{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(entries); ++i) {
        colourMap[i * 3] = frame.palette[i].r;
        colourMap[i * 3 + 1] = frame.palette[i].g;
        colourMap[i * 3 + 2] = frame.palette[i].b;
    }
    // An index beyond the entries in use would make the encoder refuse the picture.
    std::vector<std::uint8_t> pixels = frame.pixels;
    // With 16 entries, index 15 stays and index 16 becomes 0.
    for (std::uint8_t& p : pixels)
        if (p >= entries) p = 0;
    // Zeroed because libpng expects its internal pointer to be null before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(entries);
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    // The first pass only measures. A row stride of 0 means rows packed without gaps, as the frame
    // keeps them.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, colourMap.data())) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                       colourMap.data()))
            size = 0;
        // Trims to the size actually written, or to nothing when the write failed.
        bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

bool writePngFile(const std::string& path, const IndexedFrame& frame) {
    const std::vector<std::uint8_t> bytes = encodePng(frame);
    if (bytes.empty()) return false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show only here; the stream's
        // state is therefore tested afterwards.
        out.close();
        if (out) return true;
    }
    std::error_code ignored;
    // The stream is already gone at this point, and the error code form keeps a failed removal
    // from throwing.
    std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace platform
