# F1: the key functions, F1 there leads on to the item's help; PgUp on the first message shows the
# last; a one-message list says Escape to quit.
suite_scenario(chart_help PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
