# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# What is installed and how it is packed: on Linux a .deb, an RPM and a .tar.gz holding both
# programs, their manual pages, the copyright file and the changelog; on Windows one flat
# zip. Packages carry stripped programs (the build folder keeps the symbols) and are
# reproducible: the same commit packs to the same bytes whatever the folder, the time or
# the umask. A .sha256 file stands beside each.
#
# Statically linked programs carry others' code: each artifact names it, with the notices
# its licences ask for and the Debian source packages it came from.
#
# Components: "programs" is what every artifact holds; on Linux, that is bin/ alone.
# "documents" is share/ for an install or a .tar.gz, whose prefix is anywhere; "debian" is
# share/ for the .deb, which installs under /usr on a Debian system. An archive lists the
# folders of each component it packs, so two that shared share/ would list it twice.

# Installing and packing take what the build made and build nothing themselves: the package
# tests pack while other tests run the programs, which a rebuild would replace under them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CheckCXXSourceCompiles)

# Every platform's artifacts are of the release the changelog's newest entry is.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/packaging/changelog
    -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
    -P ${PROJECT_SOURCE_DIR}/packaging/check_changelog.cmake
  RESULT_VARIABLE changelog_refused)
if(changelog_refused)
  message(FATAL_ERROR "packaging/changelog is not that of the release project() names.")
endif()
# The release's date is its changelog entry's, as for Debian's own tools: the manual pages
# carry it, and packed files are stamped with it unless SOURCE_DATE_EPOCH says otherwise
# when cpack runs.
file(STRINGS packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES "^ -- [^<]*<[^>]*>  (.+)$")
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry's last line")
endif()
execute_process(COMMAND date --utc --date=${CMAKE_MATCH_1} "+%s;%F;%FT%TZ"
  OUTPUT_VARIABLE release OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET release 0 release_epoch)
list(GET release 1 release_date)
list(GET release 2 release_time)

# The operating system whose packages the programs link, as os-release(5) names it: the
# SBOMs name its release, by which scanners choose the security data of its packages. A
# release still in the making has a code name and no number.
set(os_release /etc/os-release)
if(NOT EXISTS ${os_release})
  set(os_release /usr/lib/os-release)
endif()
file(STRINGS ${os_release} os_fields REGEX "^[A-Z_]+=")
foreach(field IN LISTS os_fields)
  if(field MATCHES "^(ID|VERSION_ID|VERSION_CODENAME|NAME|HOME_URL)=\"?([^\"]*)\"?$")
    set(os_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(os_id "${os_ID}")
set(os_version "${os_VERSION_ID}")
if(os_version STREQUAL "")
  set(os_version "${os_VERSION_CODENAME}")
endif()
set(os_name "${os_NAME}")
set(os_url "${os_HOME_URL}")
if(os_id STREQUAL "" OR os_version STREQUAL "")
  message(FATAL_ERROR "${os_release} names no operating system and release, for the SBOMs.")
endif()

# The compiler as a command of its own target, for asking it which libraries it links.
set(compiler_command ${CMAKE_CXX_COMPILER})
if(CMAKE_CXX_COMPILER_TARGET)
  list(APPEND compiler_command ${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET})
endif()

# The Debian source packages of the libraries the compiler links into the programs, sorted,
# each as "name (= version)", the form of Debian's Built-Using field. Each of `libraries` is
# a file name the compiler finds, a colon, and the name of the source its code comes from,
# as a regular expression: a package built from that source names it, and a cross or
# MinGW-w64 package, built from a source of its own that packs the code of others, names it
# in its Built-Using.
function(linked_debian_sources libraries out_sources)
  find_program(DPKG_QUERY dpkg-query REQUIRED)
  set(sources "")
  foreach(library_source IN LISTS libraries)
    string(REGEX REPLACE ":.*" "" library "${library_source}")
    string(REGEX REPLACE "^[^:]*:" "" code_source "${library_source}")
    execute_process(COMMAND ${compiler_command} -print-file-name=${library}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # dpkg knows a file by the path its package gives, which a compiler may reach through a
    # link, such as clang's /lib for /usr/lib.
    cmake_path(NORMAL_PATH path)
    file(REAL_PATH ${path} real_path)
    execute_process(COMMAND ${DPKG_QUERY} --search ${path} OUTPUT_VARIABLE owner
      RESULT_VARIABLE unknown ERROR_QUIET)
    if(unknown)
      execute_process(COMMAND ${DPKG_QUERY} --search ${real_path} OUTPUT_VARIABLE owner
        RESULT_VARIABLE unknown ERROR_QUIET)
    endif()
    if(unknown OR NOT owner MATCHES "^([^,: ]+(:[a-z0-9]+)?): ")
      message(FATAL_ERROR "No Debian package holds ${path}, which the programs link.")
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND ${DPKG_QUERY} --show
        "--showformat=\${source:Package} (= \${source:Version}), \${Built-Using}" ${package}
      OUTPUT_VARIABLE candidates COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE ", " ";" candidates "${candidates}")
    list(FILTER candidates INCLUDE REGEX "^${code_source} \\(= [^)]+\\)$")
    list(LENGTH candidates found)
    if(NOT found EQUAL 1)
      message(FATAL_ERROR "${package}, which holds ${library}, names no one source of its "
        "code (${code_source}) in its own source or its Built-Using.")
    endif()
    list(APPEND sources "${candidates}")
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(${out_sources} "${sources}" PARENT_SCOPE)
endfunction()

# Lines of text, each starting with `indent`, that say where to get each of `sources`.
function(where_to_get sources indent out_text)
  set(text "")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "^(.*) \\(= (.*)\\)$" "\\1;\\2" name_version "${source}")
    list(GET name_version 0 name)
    list(GET name_version 1 version)
    string(REPLACE "+" "%2B" escaped "${version}")
    string(APPEND text "${indent}${name} ${version}: apt-get source ${name}=${version}, or\n"
      "${indent}  https://snapshot.debian.org/package/${name}/${escaped}/\n")
  endforeach()
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# GCC's runtime libraries come from its versioned source, such as gcc-12.
set(gcc "gcc-[0-9]+")

# The licences of the code each Debian source gives the programs, in the names the copyright
# file and the notices use, are licences_of_KEY: KEY is the source's name without the
# version that some carry, as gcc-12 and gcc-[0-9]+ are gcc.
function(licence_key source out_key)
  string(REGEX REPLACE "-([0-9]+|\\[0-9\\]\\+)$" "" key "${source}")
  set(${out_key} "${key}" PARENT_SCOPE)
endfunction()

# SPDX's name for a licence named as Debian's copyright files name them; one SPDX does not
# list is LicenseRef-NAME.
function(spdx_licence name out_licence)
  if(name MATCHES "^(.+) with (.+) exception$")
    set(exception "${CMAKE_MATCH_2}")
    spdx_licence("${CMAKE_MATCH_1}" licence)
    set(licence "${licence} WITH ${exception}")
  elseif(name MATCHES "^(L?GPL-[0-9])\\+$")
    set(licence "${CMAKE_MATCH_1}.0-or-later")
  elseif(name MATCHES "^(L?GPL-[0-9]\\.[0-9])\\+$")
    set(licence "${CMAKE_MATCH_1}-or-later")
  elseif(name STREQUAL "expat")
    set(licence MIT)
  elseif(name STREQUAL "BSD-3-clause")
    set(licence BSD-3-Clause)
  elseif(name MATCHES "^(MIT|Apache-2\\.0|ZPL-2\\.1|SunPro)$")
    set(licence "${name}")
  else()
    set(licence "LicenseRef-${name}")
  endif()
  set(${out_licence} "${licence}" PARENT_SCOPE)
endfunction()

# The licences of the code a Debian source, "name (= version)", gives the programs, by the
# names the copyright file uses.
function(source_licences source out_licences)
  string(REGEX REPLACE " \\(= .*" "" name "${source}")
  licence_key(${name} key)
  if(NOT licences_of_${key})
    message(FATAL_ERROR "No licences known of ${name}, whose code the programs hold.")
  endif()
  set(${out_licences} "${licences_of_${key}}" PARENT_SCOPE)
endfunction()

# The licence of an artifact of the programs as a whole, the one expression its copyright
# file's summary (`artifact_licence`, by the copyright file's names), its RPM and its SBOM
# (`artifact_spdx`, by SPDX's) state: the project's, and that of the code of each of
# `sources` the programs hold.
function(state_artifact_licence sources)
  set(names MIT)
  foreach(source IN LISTS sources)
    source_licences("${source}" of_source)
    list(APPEND names ${of_source})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(spdx "")
  foreach(name IN LISTS names)
    spdx_licence("${name}" licence)
    list(APPEND spdx "${licence}")
  endforeach()
  # expat is MIT by SPDX's name.
  list(REMOVE_DUPLICATES spdx)
  list(JOIN names " and " names)
  list(JOIN spdx " AND " spdx)
  set(artifact_licence "${names}" PARENT_SCOPE)
  set(artifact_spdx "${spdx}" PARENT_SCOPE)
endfunction()

include(${PROJECT_SOURCE_DIR}/packaging/fill_template.cmake)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-linux.cmake)
endif()

# What the SBOM beside each artifact says of the code of others linked in, from the facts
# Built-Using and the licences name: for each Debian source, "name|version|SPDX expression".
set(sbom_linked "")
foreach(source IN LISTS linked_sources)
  string(REGEX REPLACE "^(.*) \\(= (.*)\\)$" "\\1;\\2" name_version "${source}")
  list(GET name_version 0 name)
  list(GET name_version 1 version)
  source_licences("${source}" of_source)
  set(expression "")
  foreach(licence IN LISTS of_source)
    spdx_licence("${licence}" licence)
    list(APPEND expression "${licence}")
  endforeach()
  list(JOIN expression " AND " expression)
  list(APPEND sbom_linked "${name}|${version}|${expression}")
endforeach()

# The source archive: the project's files as git tracks them, under a folder of the
# release's name (`cpack --preset source`).
install(CODE "set(SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])
set(BUILD_DIR [==[${PROJECT_BINARY_DIR}]==])" COMPONENT source EXCLUDE_FROM_ALL)
install(SCRIPT packaging/source_tree.cmake COMPONENT source EXCLUDE_FROM_ALL)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})

set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# No -dbgsym package: CPack's lists absolute paths in its md5sums and has no copyright
# file or changelog, which lintian rejects.

# The archive generators add files in the order the file system lists them, except when
# they pack by component, which they sort; all components go in the one archive.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
fill_template(packaging/cpack_project_config.cmake.in CPackProjectConfig.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
# Modes from the packer's umask would make two packings differ.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/staged_files.cmake)
# The SBOMs are of the packages' final bytes, once the .deb's modes are set.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb_member_modes.cmake
  ${PROJECT_SOURCE_DIR}/packaging/sbom.cmake)
include(CPack)
