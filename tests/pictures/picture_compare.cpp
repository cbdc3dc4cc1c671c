// picture_compare SCREENSHOT.png EXPECTED.png [--absent]: whether the expected picture (a
// snapshot at its mode's resolution) shows in the screenshot at the terminal's first whole
// step, 4:3 at the mode's width, with its top left corner within 40 pixels of the
// screenshot's. Channels may differ by 3 (sixel's colours are whole percents) and one pixel in
// ten thousand may differ in all. Exit 0 when it shows (with --absent: when it does not), 1
// otherwise, 2 for files it cannot read.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[static_cast<std::size_t>(y * width + x) * 3];
    }
};

bool read(const char* path, Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    const bool ok = png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

constexpr int kTolerance = 3;
constexpr int kSearch = 40;

// Pixels of the expected picture, scaled to width × height, that differ at offset (ox, oy).
long differences(const Picture& shot, const Picture& expected, int width, int height, int ox,
                 int oy, long giveUp) {
    long wrong = 0;
    for (int y = 0; y < height && wrong <= giveUp; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* s = shot.at(ox + x, oy + y);
            const unsigned char* e =
                expected.at(x * expected.width / width, y * expected.height / height);
            for (int c = 0; c < 3; ++c)
                if (std::abs(s[c] - e[c]) > kTolerance) {
                    ++wrong;
                    break;
                }
        }
    }
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: picture_compare SCREENSHOT.png EXPECTED.png [--absent]\n");
        return 2;
    }
    const bool absent = argc > 3 && std::string(argv[3]) == "--absent";
    Picture shot, expected;
    if (!read(argv[1], shot) || !read(argv[2], expected)) {
        std::fprintf(stderr, "picture_compare: cannot read the pictures\n");
        return 2;
    }
    const int width = expected.width, height = expected.width * 3 / 4;
    const long allowed = static_cast<long>(width) * height / 10000;
    long best = -1;
    int bestX = 0, bestY = 0;
    for (int oy = 0; oy <= kSearch && oy + height <= shot.height; ++oy) {
        for (int ox = 0; ox <= kSearch && ox + width <= shot.width; ++ox) {
            const long wrong = differences(shot, expected, width, height, ox, oy,
                                           best < 0 ? allowed : std::min(best, allowed));
            if (best < 0 || wrong < best) {
                best = wrong;
                bestX = ox;
                bestY = oy;
            }
        }
    }
    const bool shows = best >= 0 && best <= allowed;
    std::printf("best match at %d,%d: %ld of %d x %d pixels differ (%ld allowed)\n", bestX, bestY,
                best, width, height, allowed);
    return shows != absent ? 0 : 1;
}
