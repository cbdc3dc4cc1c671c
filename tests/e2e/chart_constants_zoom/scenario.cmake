# A changed Zoom constant while Zoom is shown: the pane is drawn again, no value is printed, and
# the prompt area gets the key-functions prompt.
suite_scenario(chart_constants_zoom PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
