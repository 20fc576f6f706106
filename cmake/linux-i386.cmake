# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
set(DEBIAN_ARCHITECTURE i386)
# The oldest processor Debian's i386 runs on: an i686 with no SSE, as a Pentium II.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -cpu pentium2
  CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/multiarch.cmake)
