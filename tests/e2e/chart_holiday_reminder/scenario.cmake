# The holiday reminder is shown on the text screen before the graphics mode is set.
suite_scenario(chart_holiday_reminder PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
