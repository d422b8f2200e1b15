# Read by CTest (through a test program's include file made by kelvorunda_suite_tests in
# CMakeLists.txt): registers one CTest test per Google Test suite of the program, run as
# `<program> --gtest_filter=<Suite>.*`, so a program starts once per suite rather than once
# per case. The suite list is read with --gtest_list_tests and kept next to the include file
# until the program is rebuilt.
#
# Set by the include file:
#   suite_program   the test program
#   suite_workdir   where its tests run
#   suite_listing   the file keeping the program's suite list
#   suite_folder    the tests' folder label, or empty for suite_labels alone
#   suite_labels    labels of every suite of a program without a folder
#   suite_locks     resource locks of every suite of a program without a folder
#   suite_cost      COST of every suite of a program without a folder
#   suite_costs     the file of the seconds the longest suites took (SuiteCosts.txt)
#   suite_wine_prefix  the Wine prefix of the suites starting with "Wine"
#   suite_timeout   seconds one suite may take
#
# Suites whose name (with its instantiation prefix, "Prefix/Suite") starts with "SevenZip" or
# "Dosbox" run the real tool: name "<Suite>.sevenzip", label "<folder>-sevenzip". "Wine":
# ".wine", label "<folder>-wine", the Wine prefix fixture and its lock wine_prefix, and the
# lock x_server. "X11": ".x11", label "<folder>-x11", lock x_server. Others: label "<folder>".
# The tests that start X servers of their own take free displays, yet two servers starting or
# ending at once have been seen to take a client of the other's display: they run one at a time.
#
# While CTest has no times of its own yet (a fresh build folder) it starts the tests of the
# highest COST first, so the longest do not end the run alone: the seconds in suite_costs,
# else by kind, as the suites running real programs take the longest (the Wine suites most, as
# they take the prefix one after another).

if(NOT EXISTS "${suite_program}")
  add_test("${suite_program}_NOT_BUILT" "${suite_program}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${suite_listing}" OR "${suite_program}" IS_NEWER_THAN "${suite_listing}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${suite_program}" --gtest_list_tests
    WORKING_DIRECTORY "${suite_workdir}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_result
    TIMEOUT 120)
  if(NOT listing_result EQUAL 0)
    message(WARNING "${suite_program} --gtest_list_tests failed (${listing_result}):\n${listing}${listing_errors}")
    add_test("${suite_program}_NOT_LISTED" "${suite_program}" --gtest_list_tests)
    return()
  endif()
  file(WRITE "${suite_listing}" "${listing}")
else()
  file(READ "${suite_listing}" listing)
endif()

# A suite line is "Suite." or "Prefix/Suite." (typed suites add "  # TypeParam = ..."), its
# cases follow indented ("  Case", "  Case/0  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(enabled_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)$")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      math(EXPR enabled_${suite} "${enabled_${suite}} + 1")
    endif()
  endif()
endforeach()

# All cases skipped (GTEST_SKIP) and none failed: the summary ends with the skipped list.
set(all_skipped "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")

set(known_costs)
if(EXISTS "${suite_costs}")
  file(STRINGS "${suite_costs}" known_costs REGEX "^[^# ]+ [0-9]+$")
endif()

foreach(suite IN LISTS suites)
  set(name "${suite}")
  set(labels "${suite_labels}")
  set(locks "${suite_locks}")
  set(environment "")
  set(fixtures "")
  set(cost "${suite_cost}")
  if(suite_folder)
    set(labels "${suite_folder}")
    if(suite MATCHES "^SevenZip")
      set(name "${suite}.sevenzip")
      set(labels "${suite_folder}-sevenzip")
      set(cost 2)
    elseif(suite MATCHES "^Dosbox")
      set(name "${suite}.dosbox")
      set(labels "${suite_folder}-dosbox")
      set(cost 2)
    elseif(suite MATCHES "^Wine")
      set(name "${suite}.wine")
      set(labels "${suite_folder}-wine")
      set(locks "wine_prefix;x_server")
      set(environment "WINEPREFIX=set:${suite_wine_prefix}")
      set(fixtures wine_prefix)
      set(cost 20)
    elseif(suite MATCHES "^X11")
      set(name "${suite}.x11")
      set(labels "${suite_folder}-x11")
      set(locks x_server)
      set(cost 5)
    endif()
  endif()
  foreach(known IN LISTS known_costs)
    if(known MATCHES "^([^ ]+) ([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL name)
      set(cost "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  add_test("${name}" "${suite_program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${suite_workdir}"
    LABELS "${labels}"
    TIMEOUT "${suite_timeout}"
    SKIP_REGULAR_EXPRESSION "${all_skipped}")
  if(cost)
    set_tests_properties("${name}" PROPERTIES COST "${cost}")
  endif()
  if(suite_folder)
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(locks)
    set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
  if(environment)
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT_MODIFICATION "${environment}")
  endif()
  if(fixtures)
    set_tests_properties("${name}" PROPERTIES FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(enabled_${suite} EQUAL 0)
    set_tests_properties("${name}" PROPERTIES DISABLED TRUE)
  endif()
endforeach()
