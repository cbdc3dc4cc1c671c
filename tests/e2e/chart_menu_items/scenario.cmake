# Every item of both menus in the pane; Enter switches to menu 2 on the same item; Down wraps 12
# to 1.
suite_scenario(chart_menu_items PROGRAM plotmod ARGS S 3819 0 0 3 5 1
               SETUP ${CMAKE_CURRENT_LIST_DIR}/../../chartdata/suite.sh)
