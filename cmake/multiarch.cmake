# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Linux cross-builds with clang, against the target architecture's own Debian packages
# installed beside this machine's (multiarch): the programs then link the glibc and GCC
# runtime that Debian ships for that architecture today, at the versions of this machine's
# own, not the frozen copies Debian's cross compilers link (BUILDING.md says why).
# The linker and binary tools are the target's GNU binutils.
#
# Each target's toolchain file, named after its preset, sets CMAKE_SYSTEM_NAME,
# CMAKE_SYSTEM_PROCESSOR, CROSS_TRIPLET (the GNU triplet its binutils and GCC runtime are
# named with), DEBIAN_ARCHITECTURE and the emulator that starts its programs on this machine
# for the tests, then includes this file.
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${CROSS_TRIPLET})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${CROSS_TRIPLET})
# Found here, so that no llvm- tool found first strips or reads the programs.
find_program(CMAKE_OBJCOPY ${CROSS_TRIPLET}-objcopy)
find_program(CMAKE_OBJDUMP ${CROSS_TRIPLET}-objdump)
find_program(CMAKE_STRIP ${CROSS_TRIPLET}-strip)

# Without them, CMake's check of the compiler fails on a link error that names none of them;
# its own test projects need not ask again.
get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT in_try_compile)
  set(missing "")
  find_program(clang_found clang++ NO_CACHE)
  find_program(linker_found ${CROSS_TRIPLET}-ld NO_CACHE)
  find_program(gxx_found g++ NO_CACHE)
  if(NOT clang_found)
    list(APPEND missing clang)
  endif()
  if(NOT linker_found)
    list(APPEND missing binutils-${CROSS_TRIPLET})
  endif()
  # The target gets the runtime of the GCC this machine's own programs build with.
  set(libraries libc6-dev:${DEBIAN_ARCHITECTURE})
  if(gxx_found)
    execute_process(COMMAND ${gxx_found} -dumpversion OUTPUT_VARIABLE gcc_version
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND libraries libstdc++-${gcc_version}-dev:${DEBIAN_ARCHITECTURE})
  else()
    list(APPEND missing g++)
  endif()
  # Each library clang would link must be in a package of the target architecture: a cross
  # package's frozen copy is what these builds leave behind.
  foreach(library libc.a libstdc++.a)
    set(owner "")
    if(clang_found)
      execute_process(COMMAND ${clang_found} --target=${CROSS_TRIPLET} -print-file-name=${library}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(IS_ABSOLUTE "${path}")
        file(REAL_PATH "${path}" path)
        execute_process(COMMAND dpkg-query --search "${path}" OUTPUT_VARIABLE owner ERROR_QUIET)
      endif()
    endif()
    if(NOT owner MATCHES "^[^ ]+:${DEBIAN_ARCHITECTURE}: ")
      list(APPEND missing ${libraries})
      break()
    endif()
  endforeach()
  # apt can install them only from an archive that has the architecture: the Release files
  # of those this machine fetches from list theirs.
  file(GLOB releases /var/lib/apt/lists/*Release)
  set(archived_architectures "")
  foreach(release IN LISTS releases)
    file(STRINGS ${release} architectures REGEX "^Architectures: " LIMIT_COUNT 1)
    string(REGEX REPLACE "^Architectures: " "" architectures "${architectures}")
    separate_arguments(architectures UNIX_COMMAND "${architectures}")
    list(APPEND archived_architectures ${architectures})
  endforeach()
  if(missing AND releases AND NOT DEBIAN_ARCHITECTURE IN_LIST archived_architectures)
    list(REMOVE_DUPLICATES archived_architectures)
    list(JOIN archived_architectures " " archived_architectures)
    message(FATAL_ERROR "The ${DEBIAN_ARCHITECTURE} programs are built against Debian's own "
      "${DEBIAN_ARCHITECTURE} libraries, but no Debian archive this machine fetches from has "
      "${DEBIAN_ARCHITECTURE} packages; theirs are: ${archived_architectures}.")
  endif()
  if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "The ${DEBIAN_ARCHITECTURE} programs are built with clang against "
      "Debian's own ${DEBIAN_ARCHITECTURE} libraries, which are not all installed. As root:\n"
      "  dpkg --add-architecture ${DEBIAN_ARCHITECTURE} && apt-get update\n"
      "  apt-get install ${missing}")
  endif()
endif()
