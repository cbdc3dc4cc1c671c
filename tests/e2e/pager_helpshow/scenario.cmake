# helpshow: the help pager on its own, which the pager_* scenarios run.
add_executable(helpshow ${CMAKE_CURRENT_LIST_DIR}/helpshow.cpp)
target_link_libraries(helpshow PRIVATE tui platform_console)
