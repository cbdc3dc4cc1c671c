# ?: the messages of the rules that fired for the cursor day, paged round the list; Escape puts
# the chart back.
suite_scenario(chart_rules PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
