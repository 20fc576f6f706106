# SPDX-License-Identifier: MIT
# What is installed and how it is packed: on Linux a .deb and a .tar.gz holding both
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
execute_process(COMMAND date --utc --date=${CMAKE_MATCH_1} "+%s;%F" OUTPUT_VARIABLE release
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET release 0 release_epoch)
list(GET release 1 release_date)

# The Debian source packages of the libraries the compiler links into the programs, each as
# "name (= version)", the form of Debian's Built-Using field, and the same as lines of text,
# each starting with `indent`, that say where to get them. Each of `libraries` is a file name
# the compiler finds, a colon, and the name of the source its code comes from, as a regular
# expression: a package built from that source names it, and a cross or MinGW-w64 package,
# built from a source of its own that packs the code of others, names it in its Built-Using.
function(linked_debian_sources libraries indent out_field out_text)
  find_program(DPKG_QUERY dpkg-query REQUIRED)
  set(sources "")
  foreach(library_source IN LISTS libraries)
    string(REGEX REPLACE ":.*" "" library "${library_source}")
    string(REGEX REPLACE "^[^:]*:" "" code_source "${library_source}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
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
  set(text "")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "^(.*) \\(= (.*)\\)$" "\\1;\\2" name_version "${source}")
    list(GET name_version 0 name)
    list(GET name_version 1 version)
    string(REPLACE "+" "%2B" escaped "${version}")
    string(APPEND text "${indent}${name} ${version}: apt-get source ${name}=${version}, or\n"
      "${indent}  https://snapshot.debian.org/package/${name}/${escaped}/\n")
  endforeach()
  list(JOIN sources ", " field)
  set(${out_field} "${field}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# GCC's runtime libraries come from its versioned source, such as gcc-12.
set(gcc "gcc-[0-9]+")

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

  # The libraries whose code the programs hold; the notices name them.
  linked_debian_sources("libstdc++.a:${gcc};libgcc.a:${gcc};libssp.a:${gcc};\
libmingwex.a:mingw-w64;libwinpthread.a:mingw-w64" "  "
    built_using linked_sources_text)
  # configure_file gives the template's lines CR LF, not the line ends inside a value.
  string(REPLACE "\n" "\r\n" linked_sources_text "${linked_sources_text}")
  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  # UTF-8 with a byte order mark, which Notepad needs before Windows 10's 1903 to read it so.
  configure_file(packaging/CZYTAJ-windows.txt CZYTAJ.TXT @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(packaging/NOTICES-windows.txt NOTICES.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/CZYTAJ.TXT
    ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/NOTICES.txt
    DESTINATION . COMPONENT programs)
  set(CPACK_GENERATOR ZIP)
  set(archive_components programs)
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
  # Stripping keeps .comment, the names of the compilers that built each part, which Debian's
  # own stripping drops and lintian asks a package to drop.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${programs})
      execute_process(COMMAND [==[${CMAKE_OBJCOPY}]==] --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT programs)

  # A document both share/ folders hold.
  function(install_document destination)
    install(FILES ${ARGN} DESTINATION ${destination} COMPONENT documents)
    install(FILES ${ARGN} DESTINATION ${destination} COMPONENT debian EXCLUDE_FROM_ALL)
  endfunction()

  # Debian wants manual pages and changelogs compressed; -n leaves the time out of the bytes.
  find_program(GZIP gzip REQUIRED)
  function(gzip_into source output)
    execute_process(COMMAND ${GZIP} -9nc ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${source}: ${failed}")
    endif()
  endfunction()

  # English pages in man1, the Polish ones in pl/man1, where man looks first for a reader
  # whose language is Polish.
  foreach(language "" pl/)
    foreach(program IN LISTS programs)
      set(page man/${language}${program}.1)
      configure_file(${page}.in ${page} @ONLY)
      gzip_into(${PROJECT_BINARY_DIR}/${page} ${PROJECT_BINARY_DIR}/${page}.gz)
      install_document(${CMAKE_INSTALL_MANDIR}/${language}man1 ${PROJECT_BINARY_DIR}/${page}.gz)
    endforeach()
  endforeach()
  gzip_into(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  install_document(${CMAKE_INSTALL_DOCDIR} ${PROJECT_BINARY_DIR}/changelog.gz)

  # Two copyright files: the .deb's, for a Debian system, whose common licences it names;
  # and one for an install or the .tar.gz, anywhere, with the texts they need beside it.
  file(READ packaging/copyright.in mit_part)
  file(READ packaging/copyright-static.in static_part)
  if(programs_static)
    # The C++ runtime linked in is GCC's libstdc++, or LLVM's libc++ (with libc++abi) where
    # the builder asks for it, as on macOS and FreeBSD; libgcc comes with either.
    check_cxx_source_compiles("#include <cstddef>\n#ifndef _LIBCPP_VERSION\n#error\n#endif\n\
int main() {}" CXX_LIBRARY_IS_LIBCXX)
    if(CXX_LIBRARY_IS_LIBCXX)
      set(runtime_libraries libc++.a:llvm-toolchain-[0-9]+ libc++abi.a:llvm-toolchain-[0-9]+)
      set(runtime_copyright
        "\n           2003-2022 University of Illinois at Urbana-Champaign and others")
      set(runtime_licence " and Apache-2.0 with LLVM-exception exception")
      set(runtime_parts [[of LLVM's C++ runtime libraries (libc++
 and libc++abi), under Apache-2.0 with the LLVM exceptions, which let programs
 that embed them be given without the notices the licence asks for; and of
 the GCC runtime library libgcc, under GPL-3+ with the GCC Runtime Library
 Exception 3.1, which lets programs carry it under terms of their own choosing.]])
      file(READ packaging/copyright-libcxx.in libcxx_part)
      string(APPEND static_part "${libcxx_part}")
    else()
      set(runtime_libraries libstdc++.a:${gcc})
      set(runtime_copyright "")
      set(runtime_licence "")
      set(runtime_parts [[and of the GCC runtime libraries (libstdc++
 and libgcc), under GPL-3+ with the GCC Runtime Library Exception 3.1, which
 lets programs compiled by GCC carry them under terms of their own choosing.]])
    endif()
    # Each line of a copyright file's field starts with a space.
    linked_debian_sources("libc.a:glibc;${runtime_libraries};libgcc.a:${gcc}" "   "
      built_using linked_sources_text)
    string(REGEX REPLACE "\n$" "" linked_sources_text "${linked_sources_text}")
    set(copyright_template "${mit_part}\n${static_part}")
  else()
    set(copyright_template "${mit_part}")
  endif()
  set(common_licenses "/usr/share/common-licenses")
  foreach(variant debian notices)
    if(variant STREQUAL "debian")
      set(programs_dir usr/${CMAKE_INSTALL_BINDIR})
      set(lgpl_text_is "On Debian systems, the complete text of the GNU Lesser General Public\n \
License version 2.1 can be found in \"${common_licenses}/LGPL-2.1\".")
      set(gpl_text_is "On Debian systems, the complete text of the GNU General Public License\n \
version 3 can be found in \"${common_licenses}/GPL-3\".")
      set(apache_text_is "On Debian systems, the complete text of the Apache License version 2.0\n \
can be found in \"${common_licenses}/Apache-2.0\".")
    else()
      set(programs_dir ${CMAKE_INSTALL_BINDIR})
      set(lgpl_text_is "The complete text of the GNU Lesser General Public License version 2.1\n \
is in the file LGPL-2.1 beside this one.")
      set(gpl_text_is "The complete text of the GNU General Public License version 3 is at\n \
<https://www.gnu.org/licenses/gpl-3.0.html>.")
      set(apache_text_is "The complete text of the Apache License version 2.0 is at\n \
<https://www.apache.org/licenses/LICENSE-2.0>.")
    endif()
    string(CONFIGURE "${copyright_template}" copyright @ONLY)
    file(WRITE ${PROJECT_BINARY_DIR}/${variant}/copyright "${copyright}")
  endforeach()
  install(FILES ${PROJECT_BINARY_DIR}/notices/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
  if(programs_static)
    # Every copy of the programs must come with the text of the licence of the C library.
    install(FILES ${common_licenses}/LGPL-2.1
      DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
  endif()
  # What only the .deb holds: an install of the build leaves it out. Its lintian overrides
  # are for static programs, and a dynamic build's lintian would call them unused.
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  if(programs_static)
    install(FILES packaging/lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
      RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
  endif()

  # Both packages are for the processor the compiler builds for, which for a cross build is
  # not the one that packs them; they are named with Debian's name for it, as dpkg gives it.
  if(CMAKE_CROSSCOMPILING)
    find_program(DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} --host-type ${target} --query DEB_HOST_ARCH
      OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE unknown
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "No Debian architecture for ${target}: ${unknown}")
    endif()
  else()
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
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
  # dpkg-shlibdeps looks for a cross build's libraries only where it is told: in the folders
  # of the target's C and C++ runtime, as the compiler finds them.
  if(NOT programs_static)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(CMAKE_CROSSCOMPILING)
      foreach(library libc.so.6 libstdc++.so.6 libgcc_s.so.1)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
          OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        cmake_path(GET path PARENT_PATH folder)
        file(REAL_PATH "${folder}" folder)
        list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${folder}")
      endforeach()
      list(REMOVE_DUPLICATES CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS)
    endif()
  endif()
  # The .deb packs its components into one package.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(deb_components programs debian)
  set(archive_components programs documents)
  # A static build says which source packages' code it holds, in the field Debian has for
  # that. CPack knows no Built-Using, and writes its fields in the order of their names:
  # Priority's value carries the one field more, on a line of its own.
  if(programs_static)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional\nBuilt-Using: ${built_using}")
  endif()
endif()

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
