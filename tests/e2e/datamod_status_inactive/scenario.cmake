# I, Up (the field shows I again), I, then Y: every entry's status and every price file's
# header byte 59 become I.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_status_inactive ARGS S 3742 2 6)
