# A holiday table that wants renewing: the reminder comes first, on a cleared screen, and the
# program's own catalogue is open again afterwards (F1 in the ticker field shows its help 4).
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_start_reminder ARGS S 3742 2 1 FIXTURE --holidays-due)
