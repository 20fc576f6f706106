# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CROSS_TRIPLET aarch64-linux-gnu)
set(DEBIAN_ARCHITECTURE arm64)
# The oldest processor Debian's arm64 runs on: ARMv8.0, as a Cortex-A53.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -cpu cortex-a53
  CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/multiarch.cmake)
