# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-w64-mingw32)
set(CROSS_COMPILER_SUFFIX -posix)
# Debian's 32-bit loader, /usr/lib/wine/wine from wine32:i386; /usr/bin/wine is a script
# that falls back to wine64 when it is missing.
set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
