# Operation 5 is none of the five: nothing runs, the screen stays as it was, no file changes.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_start_no_operation ARGS S 3742 2 5)
