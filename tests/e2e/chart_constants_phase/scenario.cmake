# The Phase dialog: 60 refused as the short days, the intermediate days kept above the short
# days, Ctrl+Backspace in both fields, and Escape after 55 in the first field storing 48.
suite_scenario(chart_constants_phase PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
