/*
 * Builds the 256-entry palette that a mode starts with. The colour kind decides which entries are
 * filled, and pixel value 0 is settled last, as black or as the requested background. Nothing is
 * kept between calls, so the same arguments give the same palette.
 */
#include "graphics/palettes.h"

namespace gfx {

namespace {

using platform::kPcColours;
using platform::Rgb;

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kGrey{0xAA, 0xAA, 0xAA};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// Keeps the low four bits, so every int is a valid index: 17 gives colour 1 and −1 gives 15.
const Rgb& pcColour(int colour) {
    return kPcColours[static_cast<std::size_t>(colour & 15)];
}

// Values beyond the PC colours: a grey ramp, then a 6 × 6 × 6 colour cube, then the
// brightest greys, so that every value of a 256-colour picture is distinguishable.
void fillVga256(Palette& p) {
    for (int i = 0; i < 16; ++i)
        p[static_cast<std::size_t>(i)] = pcColour(i);
    for (int i = 0; i < 16; ++i) {
        // Steps of 17 span the whole range in 16 greys, as 15 × 17 = 255.
        auto g = static_cast<std::uint8_t>(i * 17);
        p[static_cast<std::size_t>(16 + i)] = {g, g, g};
    }
    for (int i = 0; i < 216; ++i) {
        auto level = [](int v) { return static_cast<std::uint8_t>(v * 51); };
        // The three base-6 digits of i are red, green and blue, each times 51 so that 5 becomes
        // 255. For i = 100 the digits are 2, 4, 4, and entry 132 is (102, 204, 204).
        p[static_cast<std::size_t>(32 + i)] = {level(i / 36), level(i / 6 % 6), level(i % 6)};
    }
    for (int i = 0; i < 8; ++i) {
        // Eight greys from 200 to 235 fill the last entries, 248 to 255.
        auto g = static_cast<std::uint8_t>(0xC8 + i * 5);
        p[static_cast<std::size_t>(248 + i)] = {g, g, g};
    }
}

}  // namespace

const std::array<std::array<int, 3>, 4> kCgaPalettes = {{
    {2, 4, 6},
    {3, 5, 7},
    {10, 12, 14},
    {11, 13, 15},
}};

Palette modePalette(ColourKind colours, int select, int background, bool backgroundApplies) {
    Palette p{};
    switch (colours) {
        case ColourKind::kPc16:
            for (int i = 0; i < 16; ++i)
                p[static_cast<std::size_t>(i)] = pcColour(i);
            break;
        case ColourKind::kCga4:
            for (int i = 0; i < 3; ++i)
                p[static_cast<std::size_t>(i + 1)] =
                    pcColour(kCgaPalettes[static_cast<std::size_t>(select & 3)]
                                         [static_cast<std::size_t>(i)]);
            break;
        case ColourKind::kCga2:
            p[1] = pcColour(select == 0 ? 7 : select);
            break;
        case ColourKind::kMono2:
            p[1] = kWhite;
            break;
        case ColourKind::kEgaMono:
            // A monochrome display knows normal and intense video: the intensity bit is bright.
            for (int i = 1; i < 16; ++i)
                p[static_cast<std::size_t>(i)] = i < 8 ? kGrey : kWhite;
            break;
        case ColourKind::kVga256:
            fillVga256(p);
            break;
    }
    // Set before the lookup below, so a background that maps to pixel value 0 gives black. In a
    // 16-colour mode background 1 copies entry 1. The four-colour modes skip the lookup, since
    // their entries 1 to 3 hold the selected palette and not the PC colours in order.
    p[0] = kBlack;
    if (backgroundApplies) {
        if (colours == ColourKind::kCga4)
            p[0] = pcColour(background);
        else
            p[0] = p[static_cast<std::size_t>(pixelValue(colours, background))];
    }
    return p;
}

}  // namespace gfx
