# The chart in the SDL window under a virtual display, ending as chart_first_ticker does.
add_test(NAME e2e_chart_window
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/window.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                 ${CMAKE_BINARY_DIR}/e2e-scratch/chart_window
                 ${PROJECT_SOURCE_DIR}/platform/window/lsan.supp
                 ${CMAKE_CURRENT_LIST_DIR}/../chart_first_ticker/end.txt)
set_tests_properties(e2e_chart_window PROPERTIES LABELS e2e TIMEOUT 120 SKIP_RETURN_CODE 77)
