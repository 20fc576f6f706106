# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Installs the project's own files under the install prefix, for the source archive to hold
# them and nothing else, with modes that do not follow the builder's umask. The files are
# those git tracks when SOURCE_DIR is a git work tree of its own; otherwise, as in an
# unpacked source archive, every file but those of build/ or BUILD_DIR. The install of the
# "source" component runs it.
cmake_policy(VERSION 3.25)
find_program(GIT git)
include("${CMAKE_CURRENT_LIST_DIR}/git_work_tree.cmake")
is_git_work_tree("${GIT}" "${SOURCE_DIR}" git_work_tree)
set(files "")
if(git_work_tree)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" -c core.quotePath=false ls-files
    OUTPUT_VARIABLE listed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" files "${listed}")
  # git quotes a name only for what a list of lines cannot hold.
  if(files MATCHES "(^|;)\"")
    message(FATAL_ERROR "A tracked file's name holds a quote or a control character.")
  endif()
else()
  # The build folders are not walked at all: tests may be writing in them.
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^(build|\\.git)$" OR "${SOURCE_DIR}/${entry}" STREQUAL BUILD_DIR)
      continue()
    elseif(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
      file(GLOB_RECURSE inside LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
        "${SOURCE_DIR}/${entry}/*")
      list(APPEND files ${inside})
    else()
      list(APPEND files "${entry}")
    endif()
  endforeach()
endif()

# A file deleted but not yet committed is not part of the tree, nor is a build.
set(kept "")
foreach(file IN LISTS files)
  string(FIND "${SOURCE_DIR}/${file}" "${BUILD_DIR}/" in_build_dir)
  if(EXISTS "${SOURCE_DIR}/${file}" AND NOT in_build_dir EQUAL 0)
    list(APPEND kept "${file}")
  endif()
endforeach()

# git keeps only whether a file is executable; so does the archive. find looks at these
# files alone, named from ./ so that none reads as an option, and walks no folder.
list(TRANSFORM kept PREPEND ./ OUTPUT_VARIABLE named)
execute_process(COMMAND find ${named} -maxdepth 0 -perm -u=x WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE executables COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" executables "${executables}")

foreach(file IN LISTS kept)
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if("./${file}" IN_LIST executables)
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  cmake_path(GET file PARENT_PATH folder)
  file(INSTALL "${SOURCE_DIR}/${file}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}"
    FILE_PERMISSIONS ${mode})
endforeach()
