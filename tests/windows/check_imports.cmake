# SPDX-License-Identifier: MIT
# Fails unless a Windows program imports only the DLLs every Windows has:
#   cmake -DOBJDUMP=... -DPROGRAM=... -P check_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\tDLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "\tDLL Name: " "")
# ADVAPI32 gives the stack protector's library a random canary.
set(system_dlls KERNEL32.dll msvcrt.dll ADVAPI32.dll)
set(others ${imports})
list(REMOVE_ITEM others ${system_dlls})
if(others)
  message(FATAL_ERROR "${PROGRAM} needs DLLs beyond the system's: ${others}")
endif()
