# ACME to BOLT: message 3 and the field stays; ACME to ACMX answered N: nothing changes; ACME
# to ACMZ, whose price file exists already: a notice, the field stays, and nothing changes.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_ticker_refusals ARGS S 3742 2 4 PREPARE prepare.sh)
