# The parabolic dialog: the long side, a lowest low outside the frame refused, then a day of the
# frame, and an entrance typed on a Saturday taken as the Monday after it.
suite_scenario(chart_constants_parabolic PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
