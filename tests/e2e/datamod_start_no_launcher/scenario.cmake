# Started by hand, without the launcher's arguments: the refusal line on the standard output
# (its text is checked by datamod_refuses_without_launcher), exit 0, no screen taken at all
# (so no snapshot) and no file touched.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_start_no_launcher)
