# The three-field MACDI dialog, which runs into the rating box: cursor left at the first position
# of the long days goes back to the short days; afterwards the box and the ratings are drawn again.
suite_scenario(chart_constants_macd PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
