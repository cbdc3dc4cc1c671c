# The CGA (adapter 2): screenClass 1, the date axis at y 178, the neighbour labels redrawn when
# the frame moves.
suite_scenario(chart_cga PROGRAM plotmod ARGS S 3819 0 0 3 2 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
