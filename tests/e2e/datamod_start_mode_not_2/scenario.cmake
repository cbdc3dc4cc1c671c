# Argument 3 other than 2 runs no operation, not even operation 1 of argument 4.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_start_mode_not_2 ARGS S 3742 1 1)
