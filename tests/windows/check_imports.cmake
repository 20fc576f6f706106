# SPDX-License-Identifier: MIT
# Fails unless a Windows program imports only the DLLs every Windows has:
#   cmake -DOBJDUMP=... -DPROGRAM=... -P check_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\tDLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "\tDLL Name: " "")
list(SORT imports)
if(NOT imports STREQUAL "KERNEL32.dll;msvcrt.dll")
  message(FATAL_ERROR "${PROGRAM} needs DLLs beyond the system's: ${imports}")
endif()
