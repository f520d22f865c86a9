# curva_add_test's MAY_SKIP entries, in script mode with the commands that make targets and tests
# replaced by recorders: a whole test name becomes an entry of its own; what could name several tests
# is refused before anything is made. Run as cmake -P; each case runs in a cmake of its own (CASE set),
# since a refusal ends the process.
cmake_minimum_required(VERSION 3.25)

# With TESTFILE set, the entries are written there as CTest reads them, with PROBE as the test executable.
if(DEFINED CASE)
  foreach(command add_library add_executable target_link_libraries target_compile_definitions)
    cmake_language(EVAL CODE "function(${command})\nendfunction()")
  endforeach()
  # Each argument whole, bracketed as in CTest's own files; a property's list stays one argument.
  function(add_test)
    list(JOIN ARGV " " made)
    message("made: ${made}")
    if(DEFINED TESTFILE)
      list(REMOVE_ITEM ARGV NAME COMMAND)
      list(TRANSFORM ARGV REPLACE "[$]<TARGET_FILE:probe>" "${PROBE}")
      list(JOIN ARGV "]==] [==[" line)
      file(APPEND "${TESTFILE}" "add_test([==[${line}]==])\n")
    endif()
  endfunction()
  function(set_tests_properties)
    if(DEFINED TESTFILE)
      set(line "")
      math(EXPR last "${ARGC} - 1")
      foreach(i RANGE 0 ${last})
        string(APPEND line " [==[${ARGV${i}}]==]")
      endforeach()
      file(APPEND "${TESTFILE}" "set_tests_properties(${line})\n")
    endif()
  endfunction()
  # The tree's own runner, as a build would name it.
  set(CMAKE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../..)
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
  set(made "made: NAME probe.${entry} COMMAND ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:probe> -DFILTER=${entry} ")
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

# The entry as CTest judges it, with a stand-in for the test executable: a skip counts only when the
# process then exits 0; a skip followed by a failing exit (a leak checker's 23) is a failure.
set(runs "skips, exits 0|[  SKIPPED ] Suite.Test|0|Skipped"
         "skips, exits 23|[  SKIPPED ] Suite.Test|23|Failed"
         "skips, killed|[  SKIPPED ] Suite.Test|kill|Failed"
         "passes|[       OK ] Suite.Test|0|Passed"
         "fails|[  FAILED  ] Suite.Test|1|Failed"
         "runs nothing|Running 0 tests from 0 test suites.|0|Failed")
string(RANDOM LENGTH 8 tag)
set(root "$ENV{TMPDIR}")
if(NOT root)
  set(root "/tmp")
endif()
set(root "${root}/may-skip-${tag}")
foreach(row IN LISTS runs)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 what)
  list(GET row 1 prints)
  list(GET row 2 ends)
  list(GET row 3 want)
  set(dir "${root}/${what}")
  file(MAKE_DIRECTORY "${dir}")
  set(ending "exit ${ends}")
  if(ends STREQUAL "kill")
    set(ending "kill -KILL $$")
  endif()
  file(WRITE "${dir}/probe" "#!/bin/sh\necho '${prints}'\n${ending}\n")
  file(CHMOD "${dir}/probe" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=Suite.Test -DTESTFILE=${dir}/CTestTestfile.cmake
                          -DPROBE=${dir}/probe -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  # Only the entry itself: its temporary-folder fixture belongs to a build tree.
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -R "^probe\\.Suite\\.Test$" -FA ".*" WORKING_DIRECTORY "${dir}"
                  RESULT_VARIABLE ctest_rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT out MATCHES "probe\\.Suite\\.Test [.]+[* ]*${want} ")
    string(APPEND faults "a test that ${what}: not ${want}:\n${out}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${root}")

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
