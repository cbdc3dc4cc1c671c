# One security: dates before ACME's first and after its last are refused; a Saturday moves
# back to the Friday, and the file then starts there, every later record unchanged.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_one ARGS S 3742 2 3)
