# A two-for-one split of ACME effective 03/01/90: every trading day before it halved in price
# and doubled in volume (50 1/2 becomes 25 1/4, 1200 becomes 2400), nothing from 03/01/90 on.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_split_halves ARGS S 3742 2 2)
