# Without SECLIST.IDX: message 1, and nothing is created.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_no_list ARGS S 3742 2 3 PREPARE prepare.sh)
