# suite_scenario(NAME
#                PROGRAM <target>
#                [ARGS <argument> ...]      the program's own arguments (launcher arguments)
#                [SETUP <script>]           sh script run in the scratch folder first, relative
#                                           to the scenario folder: sh SCRIPT SCENARIO_DIR BIN_DIR
#                [STATUS <n>]               the exit status expected (default 0)
#                [TIMEOUT <seconds>])       the longest the program may run (default 60)
#
# The scenario lives in tests/e2e/<NAME>/: keys.txt, the expected snapshots, and optionally a
# `files` folder copied into the scratch folder before the run. The test is e2e_<NAME>.
set(SUITE_E2E_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the screen scenarios")

function(suite_scenario name)
  cmake_parse_arguments(S "" "PROGRAM;SETUP;STATUS;TIMEOUT" "ARGS" ${ARGN})
  if(NOT S_PROGRAM)
    message(FATAL_ERROR "suite_scenario(${name}): PROGRAM is missing")
  endif()
  if(NOT DEFINED S_STATUS)
    set(S_STATUS 0)
  endif()
  if(NOT DEFINED S_TIMEOUT)
    set(S_TIMEOUT 60)
  endif()
  set(dir ${SUITE_E2E_DIR}/${name})
  set(setup)
  if(S_SETUP)
    if(IS_ABSOLUTE ${S_SETUP})
      set(setup --setup ${S_SETUP})
    else()
      set(setup --setup ${dir}/${S_SETUP})
    endif()
  endif()
  add_test(NAME e2e_${name}
           COMMAND $<TARGET_FILE:scenario_runner> --scenario ${dir}
                   --scratch ${CMAKE_BINARY_DIR}/e2e-scratch/${name} --status ${S_STATUS}
                   --timeout ${S_TIMEOUT} --bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${setup}
                   -- $<TARGET_FILE:${S_PROGRAM}> ${S_ARGS})
  math(EXPR ctest_timeout "${S_TIMEOUT} + 30")
  set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT ${ctest_timeout})
endfunction()
