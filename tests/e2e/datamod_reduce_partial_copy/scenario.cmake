# A TEMP.DAT that is a copy of days BOLT's own file holds, as an interrupted reduction leaves
# its reduced copy: it goes without a word, and ACME is reduced.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_partial_copy ARGS S 3742 2 3 PREPARE prepare.sh)
