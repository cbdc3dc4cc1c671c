# fieldshow: the field editor and the price entry on a form of their own, which the field_*
# scenarios run.
add_executable(fieldshow ${CMAKE_CURRENT_LIST_DIR}/fieldshow.cpp)
target_link_libraries(fieldshow PRIVATE tui platform_console)
