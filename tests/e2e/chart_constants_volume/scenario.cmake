# A new period of the volume indexes: both are computed again, pvi printed on row 16 and nvi on
# row 17.
suite_scenario(chart_constants_volume PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
