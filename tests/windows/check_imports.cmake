# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Fails unless a Windows program imports only the DLLs every Windows has, and none of
# msvcrt's number conversions:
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

# msvcrt's strtod and printf family round and format otherwise than C99 says: the numbers
# are read and written by MinGW-w64's own code.
string(REGEX MATCH "\tDLL Name: msvcrt\\.dll\n[^\n]*\n(\t[^\n]*\n)*" msvcrt "${headers}")
set(conversions strtod atof sscanf _snprintf _vsnprintf sprintf)
set(imported)
foreach(name IN LISTS conversions)
  if(msvcrt MATCHES " ${name}\n")
    list(APPEND imported ${name})
  endif()
endforeach()
if(imported)
  list(JOIN imported ", " imported)
  message(FATAL_ERROR "${PROGRAM} takes ${imported} from msvcrt.dll")
endif()
