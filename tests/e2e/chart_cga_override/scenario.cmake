# "CGA" in the system parameters with a VGA adapter type: the 640x200 two-colour mode, treated as
# monochrome.
suite_scenario(chart_cga_override PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
