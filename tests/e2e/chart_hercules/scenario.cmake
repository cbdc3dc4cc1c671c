# The Hercules adapter (type 1): mode 20, screenClass 0.
suite_scenario(chart_hercules PROGRAM plotmod ARGS S 3819 0 0 3 1 0
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
