# The loader's other messages at the prompt: a security whose history starts after the launcher's
# date, and one whose file holds no daily records; a ticker that loads afterwards clears them.
suite_scenario(chart_no_data PROGRAM plotmod ARGS S 3700 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
