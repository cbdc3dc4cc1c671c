# The device-name rule on both names: CON (CONXX.DAT) becomes AUX (AUXXX.DAT), AUX becomes
# AUXB (AUXB.DAT), and BOLT becomes CON (CONXX.DAT); each entry keeps its other fields.
include(${SUITE_E2E_DIR}/datamod_reduce_one/data_scenario.cmake)
datamod_data_scenario(datamod_ticker_device ARGS S 3742 2 4)
