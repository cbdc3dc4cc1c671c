# A three-for-one split of BOLT with a Sunday effective date, which moves back to the Friday
# (prices of 10 become 3 and 3333 ten-thousandths); then a split effective on the file's first
# date, which changes nothing.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_split_thirds ARGS S 3742 2 2)
