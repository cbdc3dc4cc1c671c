# Zoom: the cursor moves in the zoom window; a shift redraws it whole; leaving Zoom restores the
# date axis.
suite_scenario(chart_zoom PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
