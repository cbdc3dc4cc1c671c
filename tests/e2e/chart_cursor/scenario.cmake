# Cursor moves: right from 165 wraps to the first visible day with data, the digit 0 moves 9 days,
# a day with a zero close is stepped over.
suite_scenario(chart_cursor PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
