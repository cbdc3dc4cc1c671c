# datamod_data_scenario(NAME ARGS <launcher argument> ... [PREPARE <script>] [STATUS <n>])
#
# A screen scenario of the maintenance program (see suite_scenario) on the suite directory
# that datamoddata makes, after the scenario's own PREPARE script (sh SCRIPT SCENARIO BIN, in
# the suite directory) when it names one; then the test e2e_NAME_data, which compares what the
# data directory holds with tests/e2e/NAME/data.dump (see datadump.cpp).
include_guard(GLOBAL)

add_executable(datadump ${CMAKE_CURRENT_LIST_DIR}/datadump.cpp)
target_include_directories(datadump PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(datadump PRIVATE store platform)

function(datamod_data_scenario name)
  cmake_parse_arguments(D "" "STATUS;PREPARE" "ARGS" ${ARGN})
  if(NOT DEFINED D_STATUS)
    set(D_STATUS 0)
  endif()
  set(prepare)
  if(D_PREPARE)
    set(prepare " && sh \"$1/${D_PREPARE}\" \"$1\" \"$2\"")
  endif()
  set(setup ${CMAKE_BINARY_DIR}/e2e-setup/${name}.sh)
  file(WRITE ${setup} "# The suite directory of the scenario ${name}.\n"
                      "\"$2/datamoddata\"${prepare}\n")
  suite_scenario(${name} PROGRAM datamod ARGS ${D_ARGS} SETUP ${setup} STATUS ${D_STATUS})
  add_test(NAME e2e_${name}_data
           COMMAND $<TARGET_FILE:datadump> --expect ${SUITE_E2E_DIR}/${name}/data.dump
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-scratch/${name})
  set_tests_properties(e2e_${name} PROPERTIES FIXTURES_SETUP datamod_${name})
  set_tests_properties(e2e_${name}_data PROPERTIES FIXTURES_REQUIRED datamod_${name}
                       LABELS e2e TIMEOUT 30)
endfunction()
