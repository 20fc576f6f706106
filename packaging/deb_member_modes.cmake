# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# Run by cpack after it packs: cpack writes the three members of a .deb with modes from the
# builder's umask, so a builder with umask 0002 would get other bytes. Sets them to 0644, as
# dpkg-deb does. A .deb is an ar archive: an 8-byte magic, then per member a 60-byte text
# header (mode at 40, 8 bytes; size at 48, 10 bytes) and the data, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" end)
  set(mode_file "${package}.mode")
  file(WRITE "${mode_file}" "100644  ")
  set(offset 8)
  while(offset LESS end)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_offset "${offset} + 40")
      execute_process(COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
        INPUT_FILE "${mode_file}" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "could not set the member modes of ${package}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE "${mode_file}")
endforeach()
