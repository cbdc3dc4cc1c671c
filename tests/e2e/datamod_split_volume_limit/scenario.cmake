# A two-for-one split of MEGA, whose volumes are near half of what a record holds: the first
# day's doubled volume still fits, the later ones are stored as 16777215.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_split_volume_limit ARGS S 3742 2 2)
