# SPDX-License-Identifier: MIT
# What is installed and how it is packed: on Linux a .deb and a .tar.gz holding both
# programs, their manual pages, the copyright file and the changelog; on Windows one flat
# zip. Packages carry stripped programs (the build folder keeps the symbols) and are
# reproducible: the same commit packs to the same bytes whatever the folder, the time or
# the umask.

# Installing and packing take what the build made and build nothing themselves: the package
# tests pack while other tests run the programs, which a rebuild would replace under them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The release's date is its changelog entry's, as for Debian's own tools: the manual pages
# carry it, and packed files are stamped with it unless SOURCE_DATE_EPOCH says otherwise
# when cpack runs.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(STRINGS packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES "^ -- [^<]*<[^>]*>  (.+)$")
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry's last line")
endif()
execute_process(COMMAND date --utc --date=${CMAKE_MATCH_1} "+%s;%F" OUTPUT_VARIABLE release
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET release 0 release_epoch)
list(GET release 1 release_date)

if(WIN32)
  # Stripping a Windows program stamps its header with SOURCE_DATE_EPOCH, or the time
  # when that is unset; 0 means no time stamp at all.
  install(CODE [[
    set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} 0)]] COMPONENT programs)
  install(TARGETS ${programs} RUNTIME DESTINATION . COMPONENT programs)
  install(CODE [[
    if(saved_epoch STREQUAL "")
      unset(ENV{SOURCE_DATE_EPOCH})
    else()
      set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
    endif()]] COMPONENT programs)

  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
    DESTINATION . COMPONENT programs)
  set(CPACK_GENERATOR ZIP)
  # Named, as the presets are, with Windows' own names for its processors.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(CPACK_SYSTEM_NAME windows-x64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
    set(CPACK_SYSTEM_NAME windows-x86)
  else()
    message(FATAL_ERROR "No Windows name known for ${CMAKE_SYSTEM_PROCESSOR}.")
  endif()
else()
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

  execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/packaging/changelog
      -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
      -P ${PROJECT_SOURCE_DIR}/packaging/check_changelog.cmake
    RESULT_VARIABLE changelog_disagrees)
  if(changelog_disagrees)
    message(FATAL_ERROR "The changelog and project() disagree on the version.")
  endif()

  # Debian wants manual pages and changelogs compressed; -n leaves the time out of the bytes.
  find_program(GZIP gzip REQUIRED)
  function(gzip_into source output)
    execute_process(COMMAND ${GZIP} -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${source}: ${failed}")
    endif()
  endfunction()

  foreach(program IN LISTS programs)
    configure_file(man/${program}.1.in man/${program}.1 @ONLY)
    gzip_into(${PROJECT_BINARY_DIR}/man/${program}.1 ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
  endforeach()
  gzip_into(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
  # Only the .deb gets this one; the project config file keeps it out of the .tar.gz.
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${PROJECT_NAME} COMPONENT debian)

  # Both packages are for the processor the compiler builds for, which for a cross build is
  # not the one that packs them; they are named with Debian's name for it.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(target MATCHES "^x86_64-.*-gnu$")
    set(architecture amd64)
  elseif(target MATCHES "^aarch64-.*-gnu$")
    set(architecture arm64)
  elseif(target MATCHES "^i[3-6]86-.*-gnu$")
    set(architecture i386)
  elseif(NOT CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    message(FATAL_ERROR "No Debian architecture known for ${target}.")
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
  set(CPACK_SYSTEM_NAME linux-${architecture})

  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGE_MAINTAINER}")
  set(CPACK_PACKAGE_DESCRIPTION
    "raisecompare prints two raised amounts and who now has more;\n\
largestofthree asks for three numbers and names the largest.\n\
Both speak Polish in plain ASCII.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # A static build depends on nothing; a dynamic one gets its dependencies computed.
  if(NOT programs_static)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()

set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
# No -dbgsym package: CPack's lists absolute paths in its md5sums and has no copyright
# file or changelog, which lintian rejects.

# Directory modes from the builder's umask would make two builds differ.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The archive generators add files in the order the file system lists them, except when
# they pack by component, which they sort; all components go in the one archive.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
configure_file(packaging/cpack_project_config.cmake.in CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb_member_modes.cmake)
include(CPack)
