# datamod_scenario(NAME ARGS <launcher argument> ... [FIXTURE <datamoddata option> ...]
#                  [STATUS <n>])
#
# A screen scenario of the maintenance program (see suite_scenario) on the suite directory
# that datamoddata makes, and after it the test e2e_NAME_files, which compares the price files
# with the copies kept before the run: tests/e2e/NAME/price_files.diff holds the report
# expected (what changed, record by record, with the bytes now stored).
include_guard(GLOBAL)

function(datamod_scenario name)
  cmake_parse_arguments(D "" "STATUS" "ARGS;FIXTURE" ${ARGN})
  if(NOT DEFINED D_STATUS)
    set(D_STATUS 0)
  endif()
  set(setup ${CMAKE_BINARY_DIR}/e2e-setup/${name}.sh)
  string(JOIN " " fixture_options ${D_FIXTURE})
  file(WRITE ${setup}
       "# The suite directory of the scenario ${name}, and a copy of its price files.\n"
       "\"$2/datamoddata\" ${fixture_options} && cp -R DATA BEFORE\n")
  suite_scenario(${name} PROGRAM datamod ARGS ${D_ARGS} SETUP ${setup} STATUS ${D_STATUS})
  set(scratch ${CMAKE_BINARY_DIR}/e2e-scratch/${name})
  add_test(NAME e2e_${name}_files
           COMMAND $<TARGET_FILE:datamoddata> --diff BEFORE DATA
                   --expect ${SUITE_E2E_DIR}/${name}/price_files.diff
           WORKING_DIRECTORY ${scratch})
  set_tests_properties(e2e_${name} PROPERTIES FIXTURES_SETUP datamod_${name})
  set_tests_properties(e2e_${name}_files PROPERTIES FIXTURES_REQUIRED datamod_${name}
                       LABELS e2e TIMEOUT 30)
endfunction()
