# Build helpers shared by every folder.

set(CURVA_TEST_FONTS ${CMAKE_SOURCE_DIR}/cmake/fonts.conf)
if(CURVA_BUILD_TESTS)
  add_library(curva_test_env OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_definitions(curva_test_env PRIVATE CURVA_TEST_FONTS="${CURVA_TEST_FONTS}"
                             CURVA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
                             CURVA_TEST_RUNTIME="${CMAKE_BINARY_DIR}/test-runtime"
                             CURVA_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CURVA_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
endif()

# curva_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>] [MAY_SKIP <Suite.Test...>])
# One test executable (GoogleTest with its main) run by CTest, offscreen for Qt and with the tree's font
# configuration, which the outside readers the tests start (pdftoppm, zbarimg) inherit; the executable
# sets that configuration, the output folder and a runtime folder for Qt itself when run alone.
# CTest judges an entry by its exit code, and a skipped test exits as a passed one. So each test named in
# MAY_SKIP (one that calls GTEST_SKIP where the machine cannot give what it needs) is an entry of its own,
# shown as skipped when it skips and its process exits 0 (cmake/RunMaySkip.cmake tells CTest so); that rule
# overrides the exit code, so such an entry holds that one test only, named whole (a pattern is refused). The rest run as the entry <name>, which fails when any of its
# tests skips.
# The entries of one executable share a temporary folder (TMPDIR) of their own, made empty before them;
# the entry <name>/temp-as-found fails when they leave anything in it.
function(curva_add_test name)
  if(NOT CURVA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;MAY_SKIP" ${ARGN})
  foreach(test IN LISTS T_MAY_SKIP)
    if(NOT test MATCHES "^[A-Za-z0-9_/]+\\.[A-Za-z0-9_/]+$")
      message(FATAL_ERROR "curva_add_test(${name}): MAY_SKIP names one test each, as Suite.Test: \"${test}\"")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE curva_test_env ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(temp ${CMAKE_BINARY_DIR}/test-temp/${name})
  set(environment "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CURVA_TEST_FONTS};CURVA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;CURVA_SOURCE_DIR=${CMAKE_SOURCE_DIR};CURVA_BINARY_DIR=${CMAKE_BINARY_DIR};TMPDIR=${temp};${T_ENV}")
  set(skipped "\\[  SKIPPED \\]")
  # The runner ends a test that outlasts its own limit before CTest's comes.
  math(EXPR limit "${T_TIMEOUT} - 10")
  foreach(test IN LISTS T_MAY_SKIP)
    add_test(NAME ${name}.${test} COMMAND ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:${name}> -DFILTER=${test}
             -DLIMIT=${limit} -P ${CMAKE_SOURCE_DIR}/cmake/RunMaySkip.cmake)
    # A name that matches no test would run nothing and pass.
    set_tests_properties(${name}.${test} PROPERTIES
      TIMEOUT ${T_TIMEOUT} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ENVIRONMENT "${environment}"
      SKIP_REGULAR_EXPRESSION "may-skip: [^ ]+ skipped and exited 0" FAIL_REGULAR_EXPRESSION "Running 0 tests"
      FIXTURES_REQUIRED ${name}.temp)
  endforeach()
  set(filter "")
  if(T_MAY_SKIP)
    list(JOIN T_MAY_SKIP ":" others)
    set(filter "--gtest_filter=-${others}")
  endif()
  add_test(NAME ${name} COMMAND ${name} ${filter})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ENVIRONMENT "${environment}"
    FAIL_REGULAR_EXPRESSION "${skipped}" FIXTURES_REQUIRED ${name}.temp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/TestTempFolder.cmake)
  add_test(NAME ${name}/temp-made COMMAND ${CMAKE_COMMAND} -DFOLDER=${temp} -DMODE=make -P ${script})
  add_test(NAME ${name}/temp-as-found COMMAND ${CMAKE_COMMAND} -DFOLDER=${temp} -DMODE=check -P ${script})
  set_tests_properties(${name}/temp-made PROPERTIES FIXTURES_SETUP ${name}.temp)
  set_tests_properties(${name}/temp-as-found PROPERTIES FIXTURES_CLEANUP ${name}.temp)
endfunction()

# curva_plugin(<name> SOURCES <files...> LIBS <targets...>)
# A plug-in shared library named <name>.so without the "lib" prefix.
function(curva_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
endfunction()

# The libraries every plug-in links, in link order: the shell (which brings the framework and the
# platform layers), then the payment slips and the service bindings that exist in the tree.
function(curva_plugin_libs out)
  set(libs shell_core)
  foreach(t boleto_impressao boleto_core services_soap_units services_soap services_partners services_cargas services_fiscal_nfe services_fiscal_cte services_fiscal_mdfe services_freight)
    if(TARGET ${t})
      list(APPEND libs ${t})
    endif()
  endforeach()
  # Nothing in a plug-in calls the slip output, yet each plug-in carries it whole.
  if(TARGET boleto_impressao)
    list(TRANSFORM libs REPLACE "^boleto_impressao$" "$<LINK_LIBRARY:WHOLE_ARCHIVE,boleto_impressao>")
  endif()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
