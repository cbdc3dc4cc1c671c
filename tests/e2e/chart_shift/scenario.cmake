# L and R shift the window by 120 calendar days; R beeps at the launcher's date; L past the start
# of a short history beeps and keeps the chart.
suite_scenario(chart_shift PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
