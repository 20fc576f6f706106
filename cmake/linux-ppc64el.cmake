# SPDX-FileCopyrightText: 2027 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CROSS_TRIPLET powerpc64le-linux-gnu)
set(DEBIAN_ARCHITECTURE ppc64el)
# The oldest processor Debian's ppc64el runs on: POWER8.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -cpu power8
  CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/multiarch.cmake)
