# SPDX-License-Identifier: MIT
# Starts (a fresh prefix, then a persistent server) or stops the wine server the tests share:
#   cmake -DACTION=start|stop -DWINE=... -DWINESERVER=... -DWINEPREFIX=... -P wine_server.cmake
set(ENV{WINEPREFIX} "${WINEPREFIX}")
set(ENV{WINEDEBUG} -all)

if(ACTION STREQUAL "stop")
  execute_process(COMMAND "${WINESERVER}" -k)
  return()
endif()

file(REMOVE_RECURSE "${WINEPREFIX}")
file(MAKE_DIRECTORY "${WINEPREFIX}")
# The server and the services wineboot leaves running inherit the log file, not CTest's
# output, which they would otherwise hold open after this test ends.
set(log "${WINEPREFIX}.log")
foreach(command "${WINESERVER};-p" "${WINE};wineboot;--init")
  execute_process(COMMAND ${command} INPUT_FILE /dev/null OUTPUT_FILE "${log}" ERROR_FILE "${log}"
    RESULT_VARIABLE failed)
  if(failed)
    file(READ "${log}" output)
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
endforeach()
