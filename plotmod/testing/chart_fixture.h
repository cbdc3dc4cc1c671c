// For tests: a chart session on a fake console in the VGA colour mode, with the suite's
// colours and scripted keys, each typed when the chart waits for it (never ahead, so the
// editor's flush keeps them; a chart that asks on past the script ends the test).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/testing/fake_console.h"
#include "common/tui/testing/field_test_keys.h"
#include "graphics/graphics_state.h"
#include "graphics/modes.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/session/chart_state.h"

namespace plotmod::testing {

struct ChartFixture {
    tui::testing::TypingConsole fake;
    gfx::GraphicsState graphics;
    ChartScreen screen{fake.console, graphics};
    store::StoreState store;
    tui::MessageCatalogue catalogue;
    std::unique_ptr<ChartState> chart = std::make_unique<ChartState>();
    ChartSession session{screen, store, catalogue, *chart};

    explicit ChartFixture(int adapterType = 5, bool colour = true) {
        store.parameters.colours = store::defaultScreenColours();
        store.parameters.chart = store::defaultChartColours();
        store.catalogueName = "PLOTMOD.MSG";
        chart->adapterType = adapterType;
        chart->colourDisplay = colour ? 1 : 0;
        screen.colours = chartPalette(store.parameters.colours, store.parameters.chart);
        chart->screenClass = selectChartMode(screen, adapterType, colour);
        // As the chart loop does at every prompt.
        gfx::clearScreen(graphics, fake.console.video, screen.colours.background);
    }

    void keys(const std::vector<platform::Key>& ks) {
        for (const platform::Key& k : ks)
            fake.backend->keys.push_back(k);
    }
    void type(const std::string& text) {
        for (char ch : text)
            fake.backend->keys.push_back({false, static_cast<std::uint8_t>(ch)});
    }
    int pixel(int x, int y) const {
        const platform::VideoMemory& v = fake.console.video;
        return v.pixels[static_cast<std::size_t>(y * v.width + x)];
    }
    int beeps() const { return fake.console.video.beeps; }
    // The texts drawn since the screen was cleared, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const platform::TextTrace& t : fake.console.video.textTrace)
            out.push_back(t.text);
        return out;
    }
};

constexpr platform::Key kEnter{false, 13}, kEsc{false, 27}, kUp{true, 72}, kDown{true, 80},
    kLeft{true, 75}, kRight{true, 77}, kIns{true, 82}, kF1{true, 59}, kPgUp{true, 73},
    kPgDn{true, 81}, kCtrlLeft{true, 115}, kHome{true, 71}, kEnd{true, 79};

}  // namespace plotmod::testing
