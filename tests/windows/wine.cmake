# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# wine_launcher(<wine> <launcher-var> <properties-var>)
#
# Windows programs run under wine in a prefix of their own, made afresh by the first test and
# removed by the last, with one wine server kept up for the whole run between them: each
# program run then takes a fraction of a second, not several. The prefix is in the build's
# folder, where the launcher, written when configuring, finds it whatever TMPDIR a test has.
# Sets <launcher-var> to a script that starts a program under <wine> in that prefix, with
# wine's own messages, which would land in the program's stderr, silenced; and
# <properties-var> to the test properties that need the server.
function(wine_launcher wine launcher_var properties_var)
  if(NOT wine)
    message(FATAL_ERROR "Windows programs need wine to start them here.")
  endif()
  get_filename_component(wine_dir "${wine}" DIRECTORY)
  find_program(WINESERVER NAMES wineserver64 wineserver HINTS "${wine_dir}" PATHS /usr/lib/wine
    REQUIRED)
  find_program(SETARCH setarch REQUIRED)
  find_program(LOCALE locale REQUIRED)
  set(wineprefix "${CMAKE_CURRENT_BINARY_DIR}/wineprefix")
  set(wine_script "${CMAKE_CURRENT_BINARY_DIR}/wine")
  # Debian 12's wine64 has no preloader, so the kernel may put its heap, at random, on the
  # address where wine must map its shared user data; it then exits 1 before the program
  # runs, about once in 9000 starts. Without address randomisation the heap never gets there.
  # wineserver keeps its socket in a folder it makes in TMPDIR and leaves there: the prefix's
  # own, beside it, which the last test removes.
  # wine reads the paths it is given, its prefix's and the program's, in the character set of
  # the locale: where that is ASCII (no locale set, or one not installed, as some tests give),
  # a folder named in Polish letters does not open. Only the character set is made UTF-8
  # then; every other part of the locale stays as given.
  file(GENERATE OUTPUT "${wine_script}"
    CONTENT "#!/bin/sh
export WINEPREFIX='${wineprefix}' TMPDIR='${wineprefix}.tmp' WINEDEBUG=-all
if [ \"$('${LOCALE}' charmap 2>/dev/null)\" != UTF-8 ]; then
  if [ -n \"\${LC_ALL-}\" ]; then
    export LC_COLLATE=\"$LC_ALL\" LC_MONETARY=\"$LC_ALL\" LC_NUMERIC=\"$LC_ALL\" LC_TIME=\"$LC_ALL\"
    export LC_MESSAGES=\"$LC_ALL\"
    unset LC_ALL
  fi
  export LC_CTYPE=C.UTF-8
fi
exec '${SETARCH}' -R '${wine}' \"$@\"
"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
      WORLD_EXECUTE)

  set(server ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_server.sh)
  add_test(NAME Wine.Start COMMAND ${server} start ${wine_script} ${WINESERVER} ${wineprefix})
  add_test(NAME Wine.Stop COMMAND ${server} stop ${wine_script} ${WINESERVER} ${wineprefix})
  set_tests_properties(Wine.Start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(Wine.Stop PROPERTIES FIXTURES_CLEANUP wine)

  set(${launcher_var} "${wine_script}" PARENT_SCOPE)
  set(${properties_var} FIXTURES_REQUIRED wine PARENT_SCOPE)
endfunction()
