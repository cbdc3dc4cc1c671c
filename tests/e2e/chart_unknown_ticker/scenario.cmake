# An unknown ticker shows the loader's message and the prompt stays; the field's help; Escape ends
# the program.
suite_scenario(chart_unknown_ticker PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
