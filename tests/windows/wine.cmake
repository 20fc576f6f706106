# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# wine_launcher(<wine> <launcher-var> <properties-var>)
#
# Windows programs run under wine in a prefix of their own, made afresh by the first test and
# removed by the last, with one wine server kept up for the whole run between them: each
# program run then takes a fraction of a second, not several. The prefix is in the build's
# folder, whatever TMPDIR a test has. Sets <launcher-var> to the command that starts a
# program under <wine> in that prefix (wine.sh), and <properties-var> to the test properties
# that need the server.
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
  set(wine_command ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine.sh ${wineprefix} ${LOCALE} ${SETARCH}
    ${wine})

  set(server ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_server.sh)
  add_test(NAME Wine.Start COMMAND ${server} start ${WINESERVER} ${wine_command})
  add_test(NAME Wine.Stop COMMAND ${server} stop ${WINESERVER} ${wine_command})
  set_tests_properties(Wine.Start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(Wine.Stop PROPERTIES FIXTURES_CLEANUP wine)

  set(${launcher_var} "${wine_command}" PARENT_SCOPE)
  set(${properties_var} FIXTURES_REQUIRED wine PARENT_SCOPE)
endfunction()
