// Takes the picture a window shows on the X display and compares it with a snapshot of the
// display memory: the window scales the picture to its own size, so each window pixel must
// hold the colour of the memory pixel it stands over (or of a neighbour across a scaling
// seam, where the rounding of the scaler decides).
//
//   window_picture WINDOW_ID EXPECTED.png
//
// Exit status 0 when the pictures agree, 1 with the first difference on stderr, 2 on a
// fault (no display, no such window, an unreadable file).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

bool readPng(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (std::size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 |
                                                bytes[3 * i + 2]);
    return true;
}

// The colour's bits under `mask`, as 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    unsigned long bits = mask >> shift;
    unsigned long value = (pixel >> shift) & bits;
    return static_cast<std::uint32_t>(value * 255 / bits);
}

bool grabWindow(Window window, Picture& out) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XWindowAttributes attributes{};
    bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    XImage* image = ok ? XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                   static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)
                       : nullptr;
    if (image != nullptr) {
        out.width = attributes.width;
        out.height = attributes.height;
        out.rgb.clear();
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                out.rgb.push_back(channel(p, image->red_mask) << 16 |
                                  channel(p, image->green_mask) << 8 |
                                  channel(p, image->blue_mask));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

// Whether the window pixel (x, y) shows the memory pixel it stands over, or a neighbour of it.
bool agrees(const Picture& shown, const Picture& memory, int x, int y) {
    const long sx = (2L * x + 1) * memory.width / (2L * shown.width);
    const long sy = (2L * y + 1) * memory.height / (2L * shown.height);
    for (long dy = -1; dy <= 1; ++dy)
        for (long dx = -1; dx <= 1; ++dx) {
            const long mx = sx + dx, my = sy + dy;
            if (mx < 0 || my < 0 || mx >= memory.width || my >= memory.height) continue;
            if (memory.at(static_cast<int>(mx), static_cast<int>(my)) == shown.at(x, y))
                return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_picture WINDOW_ID EXPECTED.png\n";
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    Picture shown, memory;
    if (!grabWindow(window, shown)) {
        std::cerr << "window_picture: cannot read window " << argv[1] << '\n';
        return 2;
    }
    if (!readPng(argv[2], memory) || memory.width == 0 || memory.height == 0) {
        std::cerr << "window_picture: cannot read " << argv[2] << '\n';
        return 2;
    }
    // The picture is letterboxed inside a 4:3 window: a graphics mode fills the largest 4:3
    // area, which is the whole window when the window is 4:3 itself.
    if (shown.width * 3 != shown.height * 4) {
        std::cerr << "window_picture: the window is " << shown.width << " x " << shown.height
                  << ", not 4:3\n";
        return 1;
    }
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (!agrees(shown, memory, x, y)) {
                std::fprintf(stderr, "window_picture: pixel %d,%d shows %06X\n", x, y,
                             shown.at(x, y));
                return 1;
            }
    return 0;
}
