# A VGA with a monochrome display: mode 15, labels and background forced to 7 and 0.
suite_scenario(chart_vga_mono PROGRAM plotmod ARGS S 3819 0 0 3 5 0
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
