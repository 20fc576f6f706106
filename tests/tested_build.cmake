# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# The build under test is this one, or the one TESTED_BUILD_DIR names, whose cache says
# what it holds and what starts its programs here. Of how its programs are built, the tests
# take only what was asked for (build type, options): what that promises, they state.
set(facts BUILT_SYSTEM BUILT_PROGRAM_SUFFIX BUILT_BINDIR BUILT_MANDIR BUILT_PROCESSOR
  BUILT_DEBIAN_ARCHITECTURE BUILT_PACKAGE_SYSTEM
  CMAKE_CROSSCOMPILING_EMULATOR CMAKE_OBJDUMP CMAKE_BUILD_TYPE STATIC_PIE SANITIZE
  CONFIGURE_PRESET CMAKE_COMPILE_WARNING_AS_ERROR RPMBUILD)
if(TESTED_BUILD_DIR)
  if(NOT EXISTS "${TESTED_BUILD_DIR}/CMakeCache.txt")
    message(FATAL_ERROR "No build at ${TESTED_BUILD_DIR} (TESTED_BUILD_DIR): build it first.")
  endif()
  set(tested_build "${TESTED_BUILD_DIR}")
  load_cache("${TESTED_BUILD_DIR}" READ_WITH_PREFIX tested_ ${facts})
  foreach(program IN LISTS programs)
    set(${program}_path "${TESTED_BUILD_DIR}/${program}${tested_BUILT_PROGRAM_SUFFIX}")
    if(NOT EXISTS "${${program}_path}")
      message(FATAL_ERROR "No program at ${${program}_path}: build ${TESTED_BUILD_DIR} first.")
    endif()
  endforeach()
else()
  set(tested_build "${PROJECT_BINARY_DIR}")
  foreach(fact IN LISTS facts)
    set(tested_${fact} "${${fact}}")
  endforeach()
  foreach(program IN LISTS programs)
    set(${program}_path "$<TARGET_FILE:${program}>")
  endforeach()
endif()

set(launcher "")
set(test_properties "")
if(tested_CMAKE_CROSSCOMPILING_EMULATOR)
  # The emulator is a program and its arguments, such as qemu's -L for a dynamic build's
  # libraries. Debian keeps its wine loaders in /usr/lib/wine.
  list(POP_FRONT tested_CMAKE_CROSSCOMPILING_EMULATOR emulator_name)
  find_program(emulator NAMES ${emulator_name} HINTS /usr/lib/wine NO_CACHE REQUIRED)
  set(launcher "${emulator}" ${tested_CMAKE_CROSSCOMPILING_EMULATOR})
endif()
if(tested_BUILT_SYSTEM STREQUAL "Windows")
  include(windows/wine.cmake)
  wine_launcher("${launcher}" launcher test_properties)
  set(windows_programs 1)
else()
  set(windows_programs 0)
endif()
# The build types built as the programs ship; programs_under_test.h says what that promises.
if(tested_CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(optimised 1)
else()
  set(optimised 0)
endif()

skip_if(SKIP_UNOPTIMISED "the checks of hardening and packed relocations"
  "only optimised builds are built as they ship" NOT optimised)
skip_if(SKIP_NOT_X86 "the check of packed relocations"
  "Debian 12's linker packs them for x86 alone, not ${tested_BUILT_PROCESSOR}"
  NOT tested_BUILT_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
skip_if(SKIP_NOT_AARCH64 "the check of where each function keeps its stack canary"
  "CVE-2023-4039, the fault it looks for, is of GCC's stack protector for AArch64 alone"
  NOT tested_BUILT_PROCESSOR MATCHES "^(aarch64|arm64)$")
if(NOT optimised OR NOT tested_STATIC_PIE OR tested_SANITIZE)
  set(dynamic ON)
else()
  set(dynamic OFF)
endif()
skip_if(SKIP_DYNAMIC "the check of the libraries linked in"
  "only a static build holds their code; the others load what the system has" dynamic)
skip_if(SKIP_SANITIZED "the tests of long input in little memory"
  "the sanitizers need unlimited address space" tested_SANITIZE)
skip_if(SKIP_LAUNCHED "the tests of long input in little memory"
  "the limit would bound the launcher as well as the program" launcher)
skip_if(SKIP_WINDOWS_PIPE "the test of a number cut off on a non-blocking pipe"
  "wine waits on a non-blocking pipe until it has data, as on a Windows pipe" windows_programs)
skip_if(SKIP_WINDOWS_FILE_SIZE "the tests of a file size limit"
  "Windows has no such limit, and wine dies of the signal the limit sends" windows_programs)
