#include "platform/line_glyphs.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// How each arm of a box character leaves the cell's middle: none, a single or a double line.
enum Arm : std::uint8_t { k0 = 0, k1 = 1, k2 = 2 };

struct BoxArms {
    Arm up, down, left, right;
};

// Characters 179 to 218 in order.
// clang-format off
constexpr std::array<BoxArms, 40> kBoxArms = {{
    {k1, k1, k0, k0},  // 179 │
    {k1, k1, k1, k0},  // 180 ┤
    {k1, k1, k2, k0},  // 181 ╡
    {k2, k2, k1, k0},  // 182 ╢
    {k0, k2, k1, k0},  // 183 ╖
    {k0, k1, k2, k0},  // 184 ╕
    {k2, k2, k2, k0},  // 185 ╣
    {k2, k2, k0, k0},  // 186 ║
    {k0, k2, k2, k0},  // 187 ╗
    {k2, k0, k2, k0},  // 188 ╝
    {k2, k0, k1, k0},  // 189 ╜
    {k1, k0, k2, k0},  // 190 ╛
    {k0, k1, k1, k0},  // 191 ┐
    {k1, k0, k0, k1},  // 192 └
    {k1, k0, k1, k1},  // 193 ┴
    {k0, k1, k1, k1},  // 194 ┬
    {k1, k1, k0, k1},  // 195 ├
    {k0, k0, k1, k1},  // 196 ─
    {k1, k1, k1, k1},  // 197 ┼
    {k1, k1, k0, k2},  // 198 ╞
    {k2, k2, k0, k1},  // 199 ╟
    {k2, k0, k0, k2},  // 200 ╚
    {k0, k2, k0, k2},  // 201 ╔
    {k2, k0, k2, k2},  // 202 ╩
    {k0, k2, k2, k2},  // 203 ╦
    {k2, k2, k0, k2},  // 204 ╠
    {k0, k0, k2, k2},  // 205 ═
    {k2, k2, k2, k2},  // 206 ╬
    {k1, k0, k2, k2},  // 207 ╧
    {k2, k0, k1, k1},  // 208 ╨
    {k0, k1, k2, k2},  // 209 ╤
    {k0, k2, k1, k1},  // 210 ╥
    {k2, k0, k0, k1},  // 211 ╙
    {k1, k0, k0, k2},  // 212 ╘
    {k0, k1, k0, k2},  // 213 ╒
    {k0, k2, k0, k1},  // 214 ╓
    {k2, k2, k1, k1},  // 215 ╫
    {k1, k1, k2, k2},  // 216 ╪
    {k1, k0, k1, k0},  // 217 ┘
    {k0, k1, k0, k1},  // 218 ┌
}};
// clang-format on

constexpr int kFirstBox = 179;
constexpr int kLastBox = 218;

class Cell {
  public:
    Cell(int width, int height)
        : width_(width), height_(height), rows_(static_cast<std::size_t>(height)) {}

    // Sets (or clears) columns x0..x1 of rows y0..y1, kept to the cell.
    void fill(int x0, int x1, int y0, int y1, bool on = true) {
        for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
                const std::uint32_t bit = 1u << (width_ - 1 - x);
                std::uint32_t& row = rows_[static_cast<std::size_t>(y)];
                row = on ? row | bit : row & ~bit;
            }
    }
    void clear(int x0, int x1, int y0, int y1) { fill(x0, x1, y0, y1, false); }
    std::vector<std::uint32_t> rows() && { return std::move(rows_); }

  private:
    int width_, height_;
    std::vector<std::uint32_t> rows_;
};

// A line's band across the cell: a single line is the middle band; the two lines of a double
// line lie on either side of it, each as thick as the single line, the middle band its gap.
struct Band {
    int start, thickness;
    int end() const { return start + thickness - 1; }
    int outerStart() const { return start - thickness; }  // the double line's outer edges
    int outerEnd() const { return end() + thickness; }
};

// The middle band of a cell `size` pixels across, `share` of it thick.
Band middleBand(int size, int share) {
    const int thickness = std::max(1, size / share);
    return {(size - thickness) / 2, thickness};
}

std::vector<std::uint32_t> boxGlyph(const BoxArms& a, int width, int height) {
    Cell cell(width, height);
    // Vertical lines are a quarter of the cell's width thick and horizontal ones a sixteenth of
    // its height, as on the PC's 8 × 16 font (two pixels and one).
    const Band v = middleBand(width, 4);
    const Band h = middleBand(height, 16);
    // The middle of the cell, where the arms meet: as wide as the double lines that cross it.
    const bool verticalDouble = a.up == k2 || a.down == k2;
    const bool horizontalDouble = a.left == k2 || a.right == k2;
    const int midLeft = verticalDouble ? v.outerStart() : v.start;
    const int midRight = verticalDouble ? v.outerEnd() : v.end();
    const int midTop = horizontalDouble ? h.outerStart() : h.start;
    const int midBottom = horizontalDouble ? h.outerEnd() : h.end();
    const int right = width - 1, bottom = height - 1;

    // Double arms: a thick stroke from the edge into the middle, then its gap taken out, so
    // that where two double arms meet their outer lines and their inner lines join.
    if (a.up == k2) cell.fill(v.outerStart(), v.outerEnd(), 0, midBottom);
    if (a.down == k2) cell.fill(v.outerStart(), v.outerEnd(), midTop, bottom);
    if (a.left == k2) cell.fill(0, midRight, h.outerStart(), h.outerEnd());
    if (a.right == k2) cell.fill(midLeft, right, h.outerStart(), h.outerEnd());
    if (a.up == k2) cell.clear(v.start, v.end(), 0, h.end());
    if (a.down == k2) cell.clear(v.start, v.end(), h.start, bottom);
    if (a.left == k2) cell.clear(0, v.end(), h.start, h.end());
    if (a.right == k2) cell.clear(v.start, right, h.start, h.end());

    // Single arms over them. One that meets a double line passing straight across stops at
    // its near line (╤, ╢); otherwise it reaches across the middle to join both lines (╒, ╖).
    const bool acrossHorizontally = a.left == k2 && a.right == k2;
    const bool acrossVertically = a.up == k2 && a.down == k2;
    if (a.up == k1)
        cell.fill(v.start, v.end(), 0,
                  acrossHorizontally && a.down == k0 ? h.start - 1 : midBottom);
    if (a.down == k1)
        cell.fill(v.start, v.end(), acrossHorizontally && a.up == k0 ? h.end() + 1 : midTop,
                  bottom);
    if (a.left == k1)
        cell.fill(0, acrossVertically && a.right == k0 ? v.start - 1 : midRight, h.start, h.end());
    if (a.right == k1)
        cell.fill(acrossVertically && a.left == k0 ? v.end() + 1 : midLeft, right, h.start,
                  h.end());
    return std::move(cell).rows();
}

// ░ ▒ ▓: a quarter, a half and three quarters of the pixels, in the PC's dither patterns.
std::vector<std::uint32_t> shadeGlyph(int ch, int width, int height) {
    Cell cell(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool quarter = x % 4 == (y % 2 == 0 ? 2 : 0);
            const bool half = (x + y) % 2 == 1;
            const bool on = ch == 176 ? quarter : ch == 177 ? half : !quarter;
            if (on) cell.fill(x, x, y, y);
        }
    return std::move(cell).rows();
}

// █ ▄ ▌ ▐ ▀: the whole cell, or its lower, left, right or upper half.
std::vector<std::uint32_t> blockGlyph(int ch, int width, int height) {
    Cell cell(width, height);
    const int midX = width / 2, midY = height / 2;
    switch (ch) {
        case 219:
            cell.fill(0, width - 1, 0, height - 1);
            break;
        case 220:
            cell.fill(0, width - 1, midY, height - 1);
            break;
        case 221:
            cell.fill(0, midX - 1, 0, height - 1);
            break;
        case 222:
            cell.fill(midX, width - 1, 0, height - 1);
            break;
        default:
            cell.fill(0, width - 1, 0, midY - 1);
            break;
    }
    return std::move(cell).rows();
}

}  // namespace

std::vector<std::uint32_t> lineGlyph(int ch, int width, int height) {
    if (ch < kFirstLineGlyph || ch > kLastLineGlyph || width < 1 || width > 32 || height < 1)
        return {};
    if (ch < kFirstBox) return shadeGlyph(ch, width, height);
    if (ch > kLastBox) return blockGlyph(ch, width, height);
    return boxGlyph(kBoxArms[static_cast<std::size_t>(ch - kFirstBox)], width, height);
}

void drawLineGlyphs(BitmapFont& font) {
    const int height = std::min(font.height, static_cast<int>(font.rows[0].size()));
    for (int ch = kFirstLineGlyph; ch <= kLastLineGlyph; ++ch) {
        const std::vector<std::uint32_t> rows = lineGlyph(ch, font.width, height);
        auto& glyph = font.rows[static_cast<std::size_t>(ch)];
        glyph = {};
        for (std::size_t y = 0; y < rows.size(); ++y)
            glyph[y] = static_cast<std::uint8_t>(rows[y]);
    }
}

std::optional<BitmapFont> loadWindowFont(int height) {
    std::optional<BitmapFont> font = loadMachineFont(height);
    if (font) drawLineGlyphs(*font);
    return font;
}

}  // namespace platform
