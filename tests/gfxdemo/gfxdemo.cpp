// The graphics test program: one screen of everything the graphics layer draws, in one of
// the chart's modes, until Esc. Other keys sound the beep.
#include <iostream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/options.h"

namespace {

constexpr const char* kUsage =
    "Usage: gfxdemo [mode] [options]\n"
    "Draws lines, dotted lines, fills, bars, text in eight directions and a saved and\n"
    "restored rectangle in graphics mode 6, 14, 16 or 20 (16 when not given); Esc ends.\n";

constexpr int kFontSlot = 0;

struct Demo {
    gfx::GraphicsState& state;
    platform::VideoMemory& video;
    int width, height;  // of the screen
    int cellWidth, cellHeight;
    int x(double fraction) const { return static_cast<int>(fraction * width); }
    int y(double fraction) const { return static_cast<int>(fraction * height); }
};

// The driver and font each chart mode goes with.
void selectDriver(gfx::GraphicsState& state, int mode) {
    if (mode == 6)
        gfx::selectCgaDriver(state);
    else if (mode == 20)
        gfx::selectHerculesDriver(state, 2);
    else
        gfx::selectEgaVgaDriver(state);
}

// A fan of solid lines in the colours 1 to 15 inside the box, framed.
void drawFan(const Demo& d, int left, int top, int right, int bottom) {
    gfx::line(d.state, d.video, left, top, right, top, 15);
    gfx::line(d.state, d.video, right, top, right, bottom, 15);
    gfx::line(d.state, d.video, right, bottom, left, bottom, 15);
    gfx::line(d.state, d.video, left, bottom, left, top, 15);
    for (int k = 0; k < 15; ++k) {
        int toX = left + 2 + (right - left - 4) * k / 14;
        gfx::line(d.state, d.video, left + 2, bottom - 2, toX, top + 2, 1 + k);
    }
    for (int k = 0; k < 5; ++k)
        gfx::line(d.state, d.video, left + 2, bottom - 2, right - 2,
                  top + 2 + (bottom - top) * k / 5, 10 + k);
}

void drawDottedLines(const Demo& d, int left, int top, int right, int bottom) {
    gfx::dottedLine(d.state, d.video, left, top, right, top, 11);
    gfx::dottedLine(d.state, d.video, left, top, left, bottom, 12);
    gfx::dottedLine(d.state, d.video, left, bottom, right, top, 13);
    gfx::dottedLine(d.state, d.video, right, bottom, left + (right - left) / 2, top, 10);
}

// Each direction's text starts two cells from the centre cell, so that the eight radiate.
// The digit is the direction code: on the even codes it stands nearest the centre, on the odd
// ones (drawn last character first) it stands farthest out and the text still reads "nAB".
void drawDirections(const Demo& d, int centreX, int centreY) {
    static constexpr int kStep[8][2] = {{1, 0},  {-1, 0}, {0, 1}, {0, -1},
                                        {1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    for (int dir = 0; dir < 8; ++dir) {
        gfx::moveTo(d.state, centreX + 2 * kStep[dir][0] * d.cellWidth,
                    centreY + 2 * kStep[dir][1] * d.cellHeight);
        gfx::textInDirection(d.state, d.video, kFontSlot, std::to_string(dir) + "AB", dir,
                             9 + dir % 7);
    }
    // A line of no length marks the middle of the centre cell.
    int markX = centreX + d.cellWidth / 2, markY = centreY - d.cellHeight / 2;
    gfx::line(d.state, d.video, markX, markY, markX, markY, 15);
}

void drawFills(const Demo& d, int left, int top, int right, int bottom) {
    int w = right - left, h = bottom - top;
    gfx::fillRectangle(d.state, d.video, left, top, left + w / 2, top + h / 2, 4);
    gfx::fillRectangle(d.state, d.video, left + w / 4, top + h / 4, left + 3 * w / 4,
                       top + 3 * h / 4, 2);
    gfx::fillRectangle(d.state, d.video, left + w / 2, top + h / 2, right, bottom, 9);
    gfx::setFillSpacing(d.state, 2);
    gfx::fillRectangle(d.state, d.video, left + w / 2, top, right, top + h / 2 - 2, 6);
    gfx::setFillSpacing(d.state, 1);
}

void drawBars(const Demo& d, int left, int bottom, int maxHeight) {
    for (int k = 0; k < 8; ++k)
        gfx::bar(d.state, d.video, left + k * 12, bottom, 8, maxHeight * (k + 1) / 8, 1 + k);
}

void drawScreen(const Demo& d, int mode) {
    gfx::clearScreen(d.state, d.video, 0);
    gfx::text(d.state, d.video, kFontSlot, "GFXDEMO  MODE " + std::to_string(mode), 14, 8,
              d.cellHeight + 2);

    int panelTop = d.y(0.14), panelBottom = d.y(0.5);
    int fanRight = d.x(0.22);
    drawFan(d, 8, panelTop, fanRight, panelBottom);
    drawDottedLines(d, d.x(0.26), panelTop, d.x(0.44), panelBottom);
    drawDirections(d, d.x(0.58), d.y(0.32));
    drawFills(d, d.x(0.74), panelTop, d.width - 10, panelBottom);
    drawBars(d, d.x(0.74), d.height - 10, d.y(0.3));

    // The fan, saved and restored below itself.
    std::vector<std::uint8_t> image(
        static_cast<std::size_t>(gfx::imageSize(mode, 8, panelTop, fanRight, panelBottom)));
    gfx::saveImage(d.state, d.video, 8, panelTop, fanRight, panelBottom, image);
    int copyTop = d.y(0.58);
    gfx::restoreImage(d.state, d.video, 8, copyTop, image, gfx::kCopy);
    gfx::text(d.state, d.video, kFontSlot, "RESTORED", 15, fanRight + 8, copyTop + d.cellHeight);

    gfx::line(d.state, d.video, 0, 0, d.width - 1, 0, 7);  // the screen's edges
    gfx::line(d.state, d.video, d.width - 1, 0, d.width - 1, d.height - 1, 7);
    gfx::line(d.state, d.video, d.width - 1, d.height - 1, 0, d.height - 1, 7);
    gfx::line(d.state, d.video, 0, d.height - 1, 0, 0, 7);
}

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << "gfxdemo: " << line.error << '\n';
        return 2;
    }
    if (line.options.help) {
        std::cout << kUsage << platform::kOptionsHelp;
        return 0;
    }
    int mode = 16;
    if (line.arguments.size() > 1 ||
        (line.arguments.size() == 1 && line.arguments[0] != "6" && line.arguments[0] != "14" &&
         line.arguments[0] != "16" && line.arguments[0] != "20")) {
        std::cerr << kUsage;
        return 2;
    }
    if (line.arguments.size() == 1) mode = std::stoi(line.arguments[0]);

    platform::Console console;
    if (!gfx::openGraphicsConsole(line.options, console)) return 1;
    gfx::GraphicsState state;
    selectDriver(state, mode);
    // The colour modes show palette register 0 as blue; mode 6 its default foreground.
    gfx::setMode(state, console.video, mode, 0, mode == 14 || mode == 16 ? 1 : 0);
    gfx::freeFont(state, kFontSlot);
    // The chart's choice: the 8 × 8 ROM font on the 200-line screens.
    gfx::loadFont(state, kFontSlot, mode == 6 || mode == 14 ? "IBMROM" : "EGA8X14");
    const platform::BitmapFont* font =
        state.fonts[kFontSlot] ? &state.fonts[kFontSlot]->glyphs : nullptr;
    Demo demo{state,
              console.video,
              console.video.width,
              console.video.height,
              font ? font->width : 8,
              font ? font->height : 8};
    drawScreen(demo, mode);

    for (;;) {
        platform::Key key = console.backend->readKey(console.video);
        if (!key.extended && key.code == 27) break;
        gfx::beep(console);
    }
    gfx::setMode(state, console.video, 3, 0, 0);
    if (mode == 20) gfx::selectHerculesDriver(state, 0);  // the adapter back to text only
    console.backend->finish(console.video);
    return 0;
}
