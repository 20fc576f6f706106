# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Run by cpack once it has staged the files, before it packs them. The folders it and the
# install make for them get the packer's umask (0700 under 077), which every generator packs
# as it finds it: sets every folder and program to 0755 and every other file to 0644. rpmbuild
# also keeps each file's time, which for a file copied from the system, such as the C
# library's licence, is that file's: sets every staged file and folder of the RPM to the time
# packing is stamped with, as the archive generators stamp theirs.
execute_process(COMMAND chmod -R a=rX,u+w "${CPACK_TEMPORARY_DIRECTORY}"
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT CPACK_GENERATOR STREQUAL "RPM")
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${staged}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
