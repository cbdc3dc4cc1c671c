# Ctrl+cursor: stops at the first day, in wrap-around order, rated 90 or more.
suite_scenario(chart_search PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
