# All securities from 02/01/90: a date after the last market date is refused; ACME and BOLT,
# whose files reach over the date, are reduced; CON (ends before) and MEGA (starts after) stay.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_reduce_all ARGS S 3742 2 3)
