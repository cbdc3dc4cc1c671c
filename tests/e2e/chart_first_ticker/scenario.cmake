# The first chart of a ticker with menu 1; Escape back to the prompt, and again to the text mode.
suite_scenario(chart_first_ticker PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
