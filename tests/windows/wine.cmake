# SPDX-License-Identifier: MIT
# Windows programs run under wine in a prefix of their own, made afresh by the first
# test, with one wine server kept up for the whole run: each program run then takes a
# fraction of a second, not several. The tests start the programs through a script that
# sets that prefix and silences wine's own messages, which would land in their stderr.
get_filename_component(wine_dir "${launcher}" DIRECTORY)
find_program(WINESERVER NAMES wineserver64 wineserver HINTS "${wine_dir}" PATHS /usr/lib/wine
  REQUIRED)
find_program(SETARCH setarch REQUIRED)
set(wineprefix "${CMAKE_CURRENT_BINARY_DIR}/wineprefix")
set(wine_script "${CMAKE_CURRENT_BINARY_DIR}/wine")
# Debian 12's wine64 has no preloader, so the kernel may put its heap, at random, on the
# address where wine must map its shared user data; it then exits 1 before the program
# runs, about once in 9000 starts. Without address randomisation the heap never gets there.
file(GENERATE OUTPUT "${wine_script}"
  CONTENT "#!/bin/sh
export WINEPREFIX='${wineprefix}' WINEDEBUG=-all
exec '${SETARCH}' -R '${launcher}' \"$@\"
"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)

foreach(action start stop)
  add_test(NAME wine.${action}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_server.sh ${action} ${wine_script} ${WINESERVER}
      ${wineprefix})
endforeach()
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

set(launcher "${wine_script}")
list(APPEND test_properties FIXTURES_REQUIRED wine)
