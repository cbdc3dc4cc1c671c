# The dates of the daily price entry, with 07/20/90 as the last market date: a Saturday takes
# the Friday before it, or the Thursday when that Friday is a holiday; a date after the last
# market date takes that date, and a day far past the file's end reads as empty and grows the
# file by a block; the day before the last market date moves on to it, the last stays.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_entry_dates ARGS S 3854 2 1)
