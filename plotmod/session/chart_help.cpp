/*
 * Turns the two help requests into message lists for the pager, each with a SavedChart that lives
 * only for that request.
 */
#include "plotmod/session/chart_help.h"

#include <vector>

#include "plotmod/session/chart_pager.h"
#include "plotmod/session/help_lists.h"

namespace plotmod {

void showChartHelp(ChartSession& s) {
    SavedChart saved;
    const std::vector<int> keys = messageNumbers(kKeyFunctionsHelp);
    // Only F1 leads on; `saved` then still holds the chart, and the second call must put it back.
    if (!pageMessages(s, keys, PagerMode::kFirstScreen, kKeyFunctionsFooter, saved)) return;
    const std::vector<int> item = messageNumbers(itemHelp(s.chart.activeMenu, s.chart.activeItem));
    pageMessages(s, item, PagerMode::kSecondScreen, kNextScreenFooter, saved);
}

void showFiredRules(ChartSession& s) {
    SavedChart saved;
    std::vector<int> rules(s.chart.ruleMessages.begin(), s.chart.ruleMessages.end());
    pageMessages(s, rules, PagerMode::kPlain, kRuleListFooter, saved);
}

}  // namespace plotmod
