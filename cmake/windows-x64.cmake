# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CROSS_TRIPLET x86_64-w64-mingw32)
set(CROSS_COMPILER_SUFFIX -posix)
set(CMAKE_CROSSCOMPILING_EMULATOR wine64 CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
