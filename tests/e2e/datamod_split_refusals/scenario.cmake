# What the stock split asks again: a ticker without a price file, effective dates outside the
# file (a holiday first date moves before it), factors of 0, -2 and none; Up goes back a step
# (to the ticker, erasing the name); N cancels; 1.5 divides; Esc in the confirmation leaves
# without adjusting.
include(${PROJECT_SOURCE_DIR}/tests/datamoddata/datamod_scenario.cmake)
datamod_scenario(datamod_split_refusals ARGS S 3742 2 2)
