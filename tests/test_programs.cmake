# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# How a program of tests is made: its facts, its skips, its tests discovered.

# A test that cannot run against the build under test, or on this machine, skips itself with
# the reason its fact FACT holds, empty where it runs; add_test_program gives each test program
# the facts of the skips made before it. ctest shows no reason for a skip: configure says it.
# skip_if is for what the build or its tree is; skip_without for a tool or data missing,
# which the CI machine has, so that there (CI=true) the test fails rather than skips: the
# fact FACT_TOOL says which. The reasons of the skips skip_if makes, which alone may skip a
# test in CI (tests/test_main.cpp), are the fact BUILD_SKIPS.
set(skips "")
set(build_skips "")
macro(skip_if fact those reason)
  set(skip_tool 0)
  add_skip(${fact} "${those}" "${reason}" ${ARGN})
  if(${ARGN})
    list(APPEND build_skips "${reason}")
  endif()
endmacro()
macro(skip_without fact those reason)
  set(skip_tool 1)
  add_skip(${fact} "${those}" "${reason}" ${ARGN})
endmacro()
macro(add_skip fact those reason)
  if(${ARGN})
    message(STATUS "Tests: skipping ${those}: ${reason}")
    list(APPEND skips "${fact}=${reason}")
  else()
    list(APPEND skips "${fact}=")
  endif()
  list(APPEND skips "${fact}_TOOL=${skip_tool}")
endmacro()

# Gives `target` a facts.h of its own, the one way the tests learn of the build: for each
# NAME=value argument a definition NAME, a number where the value is digits alone, so that the
# preprocessor can test it, else a string. A value may be a list, its words separated by ";".
function(give_facts target)
  set(header "// What ${target} knows of the build under test, this machine and the tree.\n")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 1 ${last})
    set(fact "${ARGV${i}}")
    string(FIND "${fact}" "=" at)
    string(SUBSTRING "${fact}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${fact}" ${at} -1 value)
    if(value MATCHES "^[0-9]+$")
      string(APPEND header "#define ${key} ${value}\n")
    else()
      string(APPEND header "#define ${key} R\"__(${value})__\"\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT facts/${target}/facts.h CONTENT "${header}")
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/facts/${target})
endfunction()

# The cores ctest gives each test that spreads its work over threads, pinned to them, so
# that such a test takes its share of a parallel run and no more.
set(multicore_test_cores 4)

# A program of tests, NAME.cpp or its SOURCES, run against the programs under test: built on the runner,
# after the programs when they are built here, its tests discovered with PROPERTIES. What it
# knows of the tested build, this machine and the tree comes in its facts.h: each of FACTS
# (NAME=value; empty for a tool not found), each program's path (RAISECOMPARE,
# LARGESTOFTHREE) and each skip's reason. MULTICORE, a GoogleTest filter, names the tests that
# run a thread on each core they are given.
#
# The tests are listed when ctest starts, not as a step of the build, so that no build fails
# because a busy machine was slow to list them; listing takes milliseconds, and the timeout
# only stops a program of tests that hangs.
function(add_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MULTICORE" "SOURCES;FACTS;PROPERTIES")
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_sources(${name} PRIVATE test_main.cpp)
  target_link_libraries(${name} PRIVATE program_runner)
  target_precompile_headers(${name} REUSE_FROM program_runner)
  set(facts "")
  foreach(program IN LISTS programs)
    string(TOUPPER ${program} fact)
    list(APPEND facts "${fact}=${${program}_path}")
  endforeach()
  give_facts(${name} ${facts} ${arg_FACTS} ${skips} "BUILD_SKIPS=${build_skips}")
  if(NOT TESTED_BUILD_DIR)
    add_dependencies(${name} ${programs})
  endif()
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(arg_MULTICORE)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${arg_MULTICORE}"
      PROPERTIES ${arg_PROPERTIES})
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${arg_MULTICORE}"
      PROPERTIES ${arg_PROPERTIES} PROCESSORS ${multicore_test_cores} PROCESSOR_AFFINITY ON)
  else()
    gtest_discover_tests(${name} ${discovery} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
