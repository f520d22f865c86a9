# curva_add_test's MAY_SKIP entries, in script mode with the commands that make targets and tests
# replaced by recorders: a whole test name becomes an entry of its own; what could name several tests
# is refused before anything is made. Run as cmake -P; each case runs in a cmake of its own (CASE set),
# since a refusal ends the process.
cmake_minimum_required(VERSION 3.25)

if(DEFINED CASE)
  foreach(command add_library add_executable target_link_libraries target_compile_definitions set_tests_properties)
    cmake_language(EVAL CODE "function(${command})\nendfunction()")
  endforeach()
  function(add_test)
    list(JOIN ARGV " " made)
    message("made: ${made}")
  endfunction()
  include(${CMAKE_CURRENT_LIST_DIR}/../Curva.cmake)
  set(CURVA_BUILD_TESTS ON)
  curva_add_test(probe SOURCES probe.cpp MAY_SKIP "${CASE}")
  return()
endif()

# Whole names of plain, parameterized and typed tests.
set(accepted "OdbcDriverTest.TypedBindsAndColumnsRoundTrip" "Banks/SlipTest.CheckDigit/3" "Parser/0.ReadsBack")
# Patterns, lists, negations and names without a test.
set(refused "OdbcDriverTest.*" "*" "Suite.Test?" "Suite.*Round*" "A.B:C.D" "-A.B" "A.B-C.D" "Suite" ".Test" "Suite."
            "A.B C.D")
set(faults "")
foreach(entry IN LISTS accepted refused)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DCASE=${entry}" -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(made "made: NAME probe.${entry} COMMAND probe --gtest_filter=${entry}")
  string(FIND "${err}" "${made}" at)
  if(entry IN_LIST accepted)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
      string(APPEND faults "\"${entry}\" not made an entry of its own (exit ${rc}):\n${err}\n")
    endif()
  else()
    string(FIND "${err}" "MAY_SKIP names one test each" refusal)
    if(rc EQUAL 0 OR refusal EQUAL -1 OR "${err}" MATCHES "made: ")
      string(APPEND faults "\"${entry}\" not refused before anything was made (exit ${rc}):\n${err}\n")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
