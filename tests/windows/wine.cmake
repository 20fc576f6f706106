# SPDX-License-Identifier: MIT
# Windows programs run under wine in a prefix of their own, made afresh by the first
# test, with one wine server kept up for the whole run: each program run then takes a
# fraction of a second, not several. The tests start the programs through a script that
# sets that prefix and silences wine's own messages, which would land in their stderr.
get_filename_component(wine_dir "${launcher}" DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver HINTS "${wine_dir}" PATHS /usr/lib/wine
  REQUIRED)
set(wineprefix "${CMAKE_CURRENT_BINARY_DIR}/wineprefix")
file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/wine"
  CONTENT "#!/bin/sh\nexport WINEPREFIX='${wineprefix}' WINEDEBUG=-all\nexec '${launcher}' \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)

foreach(action start stop)
  add_test(NAME wine.${action}
    COMMAND ${CMAKE_COMMAND} -DACTION=${action} -DWINE=${launcher} -DWINESERVER=${WINESERVER}
      -DWINEPREFIX=${wineprefix} -P ${CMAKE_CURRENT_LIST_DIR}/wine_server.cmake)
endforeach()
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

set(launcher "${CMAKE_CURRENT_BINARY_DIR}/wine")
list(APPEND test_properties FIXTURES_REQUIRED wine)
