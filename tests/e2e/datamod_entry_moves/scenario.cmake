# Moving between the fields of the daily price entry and what is written: a ticker without a
# price file, the device name CON (CONXX.DAT), PgDn before any date, Up from the high field,
# Esc in the low field (not written), a close accepted alone (high, low and volume rewritten
# as held), the volume limit, and PgDn from a moved-on date to its own volume.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_entry_moves ARGS S 3742 2 1)
