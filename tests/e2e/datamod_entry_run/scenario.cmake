# Five days typed one after the other from 03/01/90, after the end of BOLT's history: each
# lands in its own slot, and after every volume the date field offers the next trading day,
# which Enter accepts.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_entry_run ARGS S 3742 2 1)
