# SPDX-FileCopyrightText: 2027 Seed 165ac04d
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CROSS_TRIPLET arm-linux-gnueabihf)
set(DEBIAN_ARCHITECTURE armhf)
# The oldest processor Debian's armhf runs on: ARMv7-A with VFPv3 and no NEON, as a Cortex-A8
# without it, which has no integer division either.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-a8,neon=off
  CACHE STRING "Starts the programs here")
include(${CMAKE_CURRENT_LIST_DIR}/multiarch.cmake)
