# Every security made inactive first (by the status change): neither the reduction of all
# securities nor that of ACME alone changes a file.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_inactive ARGS S 3742 2 3 PREPARE prepare.sh)
