# The chart in the SDL window under a virtual display: the same picture as the headless
# scenario chart_first_ticker draws, and the same end.
find_package(X11 REQUIRED)
add_executable(window_picture ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp)
target_include_directories(window_picture PRIVATE ${X11_INCLUDE_DIR})
target_link_libraries(window_picture PRIVATE ${X11_LIBRARIES} PNG::PNG)

add_test(NAME e2e_chart_window
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/window.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                 ${CMAKE_BINARY_DIR}/e2e-scratch/chart_window
                 ${PROJECT_SOURCE_DIR}/platform/window/lsan.supp
                 ${CMAKE_CURRENT_LIST_DIR}/../chart_first_ticker/end.txt
                 ${CMAKE_CURRENT_LIST_DIR}/../chart_first_ticker/chart.png)
set_tests_properties(e2e_chart_window PROPERTIES LABELS e2e TIMEOUT 120 SKIP_RETURN_CODE 77)
