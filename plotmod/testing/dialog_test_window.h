// For the constants dialogs' tests: a chart fixture whose window holds 346 trading days that
// end on Friday 06/15/90, with gently moving prices and volumes, and the rating pass over them.
#pragma once

#include <cstddef>
#include <string>

#include "analysis/expert/rating_pass.h"
#include "common/store/market_date.h"
#include "plotmod/testing/chart_fixture.h"

namespace plotmod::testing {

struct DialogFixture : ChartFixture {
    DialogFixture() {
        SeriesWindow& w = chart->window;
        store::MarketDate day = store::marketDateOf(1990, 6, 15);
        for (int slot = kLastSlot; slot >= 0; --slot) {
            const auto i = static_cast<std::size_t>(slot);
            const float close = 30.0f + static_cast<float>((slot * 7) % 23) * 0.25f;
            w.date[i] = day;
            w.close[i] = close;
            w.high[i] = close + 0.75f;
            w.low[i] = close - 0.5f;
            w.volume[i] = 500 + (slot * 37) % 400;
            day = store::tradingDayOnOrBefore(static_cast<store::MarketDate>(day - 1),
                                              store.parameters.holidayTable);
        }
        computeRatingPass(w, RatingParts::kAll, chart->ratingSeries);
        chart->cursor = kLastVisible;
    }

    store::MarketDate dateOf(int displayIndex) const {
        return chart->window.date[static_cast<std::size_t>(slotOf(displayIndex))];
    }

    // The first text drawn that equals `text`, or nullptr.
    const platform::TextTrace* drawn(const std::string& text) const {
        for (const platform::TextTrace& t : fake.console.video.textTrace)
            if (t.text == text) return &t;
        return nullptr;
    }

    // Texts drawn on the value panel's row `row` (from column 70).
    int panelTextsOnRow(int row) const {
        int count = 0;
        const int y = textY(screen.layout, row);
        for (const platform::TextTrace& t : fake.console.video.textTrace)
            if (t.y == y && t.x >= textX(screen.layout, 70)) ++count;
        return count;
    }

    bool keysUsed() const { return fake.backend->keys.empty(); }
};

inline platform::Key ctrlBackspace() {
    return {false, 127};
}

}  // namespace plotmod::testing
