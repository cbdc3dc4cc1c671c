# A TEMP.DAT left by an interrupted reduction of an older program, holding the only whole
# history of BOLT: a notice names it and the step that recovers it at the start, the reduction
# of ACME is skipped with a notice naming it again, and no file changes.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_leftover ARGS S 3742 2 3 PREPARE prepare.sh)
