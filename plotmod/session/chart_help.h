// The help screens of the chart: F1's key functions leading on to the active item's help, and
// the list of the rules that fired for the cursor day.
#pragma once

#include "plotmod/session/chart_state.h"

namespace plotmod {

constexpr const char* kKeyFunctionsFooter = "Press F1 for indicator explanation or ESCape to quit.";
constexpr const char* kRuleListFooter =
    "Press PgDn or PgUp for next or prior rule, or ESCape to quit.";

// F1 in the chart: the key functions, and after F1 there the active item's explanation.
void showChartHelp(ChartSession& s);

// "?": the messages of the rules that fired for the cursor day.
void showFiredRules(ChartSession& s);

}  // namespace plotmod
