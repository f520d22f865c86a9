# Runs one test that may skip (TEST, the executable; FILTER, the test; LIMIT, seconds) and passes its
# output on. It says that the test skipped only when it skipped and its process then exited 0: CTest's
# skip rule overrides the exit status, and a skip followed by a failing exit (a leak checker's) is a failure.
execute_process(COMMAND "${TEST}" "--gtest_filter=${FILTER}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT "${LIMIT}")
message("${out}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${FILTER}: exit status ${rc}")
endif()
if(out MATCHES "\\[  SKIPPED \\]")
  message("may-skip: ${FILTER} skipped and exited 0")
endif()
