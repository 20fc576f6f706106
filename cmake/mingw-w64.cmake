# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Windows cross-builds with Debian's MinGW-w64 compilers, whose headers and libraries live in
# /usr/<triplet>. Each target's toolchain file, named after its preset, sets
# CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, CROSS_TRIPLET, CROSS_COMPILER_SUFFIX when the
# compilers' names end in one, and the emulator that starts its programs on this machine for
# the tests, then includes this file.
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc${CROSS_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++${CROSS_COMPILER_SUFFIX})
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
