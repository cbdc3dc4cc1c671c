// x_screenshot OUT.png: the root window of the X display as a PNG file, for the picture
// terminal's test under a virtual X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <vector>

// Exits 2 for a wrong command line, 1 when the display, its pixels or the PNG file fail, and 0
// once the file is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_screenshot OUT.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_screenshot: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // ZPixmap keeps each pixel's bits together, so XGetPixel below returns a whole colour value to
    // mask.
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "x_screenshot: the screen cannot be read\n");
        return 1;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(attributes.width * attributes.height * 3));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x123456 gives the bytes
            // 0x12, 0x34 and 0x56.
            rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    }
    // `rgb` holds its own copy of the colours, so the image and the connection can go before the
    // file is written.
    XDestroyImage(image);
    XCloseDisplay(display);
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(attributes.width);
    out.height = static_cast<png_uint_32>(attributes.height);
    out.format = PNG_FORMAT_RGB;
    // A row stride of 0 means rows packed without padding, as the loop above pushed them.
    const int ok = png_image_write_to_file(&out, argv[1], 0, rgb.data(), 0, nullptr);
    png_image_free(&out);
    return ok ? 0 : 1;
}
