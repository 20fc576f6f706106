# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# The one way a template's @NAME@ placeholders are filled, each with the variable of its name.
# A placeholder that no variable names stops the build: configure_file would fill it with
# nothing, and sed would leave it as it stands, in what ships.
#
# As a script, for the tools outside the build:
#   cmake -DTEMPLATE=IN -DOUTPUT=OUT -DNAME=VALUE... -P packaging/fill_template.cmake

# Stops at the first placeholder of `text` that no variable names.
function(expect_filled_placeholders text)
  string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*@" placeholders "${text}")
  foreach(placeholder IN LISTS placeholders)
    string(REPLACE "@" "" name "${placeholder}")
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${placeholder}: no value to fill it with")
    endif()
  endforeach()
endfunction()

# Sets `out_var` to `text` with its placeholders filled.
function(fill_text text out_var)
  expect_filled_placeholders("${text}")
  string(CONFIGURE "${text}" filled @ONLY)
  set(${out_var} "${filled}" PARENT_SCOPE)
endfunction()

# Writes `template`, a file, to `output` with its placeholders filled, and configures the
# build again when the template changes. NEWLINE_STYLE, as configure_file takes it.
function(fill_template template output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "NEWLINE_STYLE" "")
  file(READ "${template}" text)
  expect_filled_placeholders("${text}")
  set(style "")
  if(arg_NEWLINE_STYLE)
    set(style NEWLINE_STYLE ${arg_NEWLINE_STYLE})
  endif()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY ${style})
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  fill_template("${TEMPLATE}" "${OUTPUT}")
endif()
