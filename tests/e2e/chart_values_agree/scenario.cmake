# The value column of the chart agrees with `ctrv values` for the cursor day, in both menus.
add_test(NAME e2e_chart_values_agree
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                 ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/e2e-scratch/chart_values_agree)
set_tests_properties(e2e_chart_values_agree PROPERTIES LABELS e2e TIMEOUT 90)
