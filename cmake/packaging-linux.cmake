# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# The Linux artifacts, a .deb, an RPM and a .tar.gz, and an install: both programs, their
# manual pages, the copyright file and the changelog. Included by packaging.cmake.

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

# A document every share/ folder holds: an install's, the .deb's and the RPM's.
function(install_document destination)
  install(FILES ${ARGN} DESTINATION ${destination} COMPONENT documents)
  foreach(component debian rpm)
    install(FILES ${ARGN} DESTINATION ${destination} COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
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
    fill_template(${page}.in ${page})
    gzip_into(${PROJECT_BINARY_DIR}/${page} ${PROJECT_BINARY_DIR}/${page}.gz)
    install_document(${CMAKE_INSTALL_MANDIR}/${language}man1 ${PROJECT_BINARY_DIR}/${page}.gz)
  endforeach()
endforeach()
gzip_into(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install_document(${CMAKE_INSTALL_DOCDIR} ${PROJECT_BINARY_DIR}/changelog.gz)

# Three copyright files: the .deb's, for a Debian system, whose common licences it names;
# one for an install or the .tar.gz, anywhere, with the texts they need beside it; and the
# RPM's, with those texts, where an RPM system keeps each package's licences.
# Read, not configured, so an edit of one must configure the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/copyright.in
  packaging/copyright-static.in packaging/copyright-libcxx.in packaging/copyright-libstdcxx.in
  packaging/copyright-soft-float.in packaging/copyright-fdlibm.in)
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
    set(licences_of_llvm-toolchain "Apache-2.0 with LLVM-exception exception")
    set(licences_of_gcc "GPL-3+ with GCC-exception-3.1 exception")
    set(runtime_parts [[of LLVM's C++ runtime libraries (libc++
 and libc++abi), under Apache-2.0 with the LLVM exceptions, which let programs
 that embed them be given without the notices the licence asks for; and of
 the GCC runtime library libgcc, under GPL-3+ with the GCC Runtime Library
 Exception 3.1, which lets programs carry it under terms of their own choosing.]])
    file(READ packaging/copyright-libcxx.in runtime_part)
  else()
    set(runtime_libraries libstdc++.a:${gcc})
    set(runtime_copyright "\n           1994 Hewlett-Packard Company
           1996-1998 Silicon Graphics Computer Systems, Inc.")
    set(licences_of_gcc "GPL-3+ with GCC-exception-3.1 exception"
      "GPL-2+ with GCC-exception-2.0 exception" HP-STL SGI-STL)
    set(runtime_parts [[and of the GCC runtime libraries (libstdc++
 and libgcc), under GPL-3+ with the GCC Runtime Library Exception 3.1, which
 lets programs carry them under terms of their own choosing. libstdc++'s
 demangler (cp-demangle.c, from libiberty) is under GPL-2+ with an exception
 that lets programs that link it be given under any terms. Code from
 libstdc++'s headers that came from the STL of Hewlett-Packard and Silicon
 Graphics (stl_algobase.h, stl_iterator.h, allocator.h and others), compiled
 into libstdc++ and into the programs, is also under their permissions, whose
 notices are below.]])
    file(READ packaging/copyright-libstdcxx.in runtime_part)
  endif()
  set(licences_of_glibc "LGPL-2.1+" "BSD-3-clause")
  string(APPEND static_part "${runtime_part}")
  # Where the C library reads and writes a 128-bit binary float (strtof128), libgcc's
  # software floating point does its arithmetic and is linked with it; 32-bit ARM has none.
  check_cxx_source_compiles("extern \"C\" char strtof128();\nint main() { return strtof128(); }"
    C_LIBRARY_HAS_FLOAT128)
  set(soft_float_comment "")
  if(C_LIBRARY_HAS_FLOAT128)
    list(APPEND licences_of_gcc "LGPL-2.1+ with GCC-exception-2.0 exception")
    set(soft_float_comment [[
 libgcc's software floating point for 128-bit numbers (soft-fp, which comes
 from the GNU C Library) is under LGPL-2.1+ with an exception that lets
 programs that link it be given under any terms.
 .
]])
    file(READ packaging/copyright-soft-float.in soft_float_part)
    string(APPEND static_part "${soft_float_part}")
  endif()
  # Where long double is IBM's pair of doubles (POWER), libstdc++ also reads and writes IEEE's
  # 128-bit long double, for programs built for it, through glibc's frexp for that, which is
  # Sun's fdlibm under a notice of its own.
  check_cxx_source_compiles("#if __LDBL_MANT_DIG__ != 106\n#error\n#endif\nint main() {}"
    LONG_DOUBLE_IS_DOUBLE_DOUBLE)
  set(fdlibm_copyright "")
  set(fdlibm_comment "")
  if(LONG_DOUBLE_IS_DOUBLE_DOUBLE AND NOT CXX_LIBRARY_IS_LIBCXX)
    list(APPEND licences_of_glibc SunPro)
    set(fdlibm_copyright "\n           1993 Sun Microsystems, Inc.")
    set(fdlibm_comment [[
 The C library's frexp for IEEE's 128-bit long double
 (sysdeps/ieee754/ldbl-128/s_frexpl.c, from Sun's fdlibm), which libstdc++
 calls, is under the permission of Sun Microsystems, whose notice is below.
 .
]])
    file(READ packaging/copyright-fdlibm.in fdlibm_part)
    string(APPEND static_part "${fdlibm_part}")
  endif()
  string(APPEND static_part "@licence_text_licence@")
  set(libraries "libc.a:glibc;${runtime_libraries};libgcc.a:${gcc}")
  linked_debian_sources("${libraries}" linked_sources)
  list(JOIN linked_sources ", " built_using)
  # Each line of a copyright file's field starts with a space.
  where_to_get("${linked_sources}" "   " linked_sources_text)
  string(REGEX REPLACE "\n$" "" linked_sources_text "${linked_sources_text}")
  set(copyright_template "${mit_part}\n${static_part}")
else()
  set(copyright_template "${mit_part}")
endif()
state_artifact_licence("${linked_sources}")
set(common_licenses "/usr/share/common-licenses")
set(rpm_licences_dir ${CMAKE_INSTALL_DATAROOTDIR}/licenses/${PROJECT_NAME})
foreach(variant debian notices rpm)
  if(variant STREQUAL "debian")
    set(programs_dir usr/${CMAKE_INSTALL_BINDIR})
    set(lgpl_text_is "On Debian systems, the complete text of the GNU Lesser General Public\n \
License version 2.1 can be found in \"${common_licenses}/LGPL-2.1\".")
    set(gpl_text_is "On Debian systems, the complete text of the GNU General Public License\n \
version 3 can be found in \"${common_licenses}/GPL-3\".")
    set(apache_text_is "On Debian systems, the complete text of the Apache License version 2.0\n \
can be found in \"${common_licenses}/Apache-2.0\".")
    set(gpl2_text_is "On Debian systems, the complete text of the GNU General Public License\n \
version 2 can be found in \"${common_licenses}/GPL-2\".")
    set(licence_text_files "")
    set(licence_text_licence "")
  else()
    # The .tar.gz's paths are under its prefix, the RPM's under the root, as the .deb's.
    set(programs_dir ${CMAKE_INSTALL_BINDIR})
    set(licences_dir ${CMAKE_INSTALL_DOCDIR})
    if(variant STREQUAL "rpm")
      set(programs_dir usr/${CMAKE_INSTALL_BINDIR})
      set(licences_dir usr/${rpm_licences_dir})
    endif()
    set(lgpl_text_is "The complete text of the GNU Lesser General Public License version 2.1\n \
is in the file LGPL-2.1 beside this one.")
    set(gpl_text_is "The complete text of the GNU General Public License version 3 is at\n \
<https://www.gnu.org/licenses/gpl-3.0.html>.")
    set(apache_text_is "The complete text of the Apache License version 2.0 is at\n \
<https://www.apache.org/licenses/LICENSE-2.0>.")
    set(gpl2_text_is "The complete text of the GNU General Public License version 2 is at\n \
<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>.")
    # The text of the C library's licence that stands beside this copyright file is under
    # the terms it gives itself.
    set(licence_text_files "
Files: ${licences_dir}/LGPL-2.1
Copyright: 1991, 1999 Free Software Foundation, Inc.
License: verbatim
")
    set(licence_text_licence "
License: verbatim
 Everyone is permitted to copy and distribute verbatim copies of this license
 document, but changing it is not allowed.
")
  endif()
  fill_text("${copyright_template}" copyright)
  file(WRITE ${PROJECT_BINARY_DIR}/${variant}/copyright "${copyright}")
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/notices/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
install(FILES ${PROJECT_BINARY_DIR}/rpm/copyright
  DESTINATION ${rpm_licences_dir} COMPONENT rpm EXCLUDE_FROM_ALL)
if(programs_static)
  # Every copy of the programs must come with the text of the licence of the C library.
  install(FILES ${common_licenses}/LGPL-2.1
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
  install(FILES ${common_licenses}/LGPL-2.1
    DESTINATION ${rpm_licences_dir} COMPONENT rpm EXCLUDE_FROM_ALL)
endif()
# What only the .deb holds: an install of the build leaves it out. Its lintian overrides
# are for static programs, and a dynamic build's lintian would call them unused.
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
if(programs_static)
  set(lintian_overrides packaging/lintian-overrides)
  if(NOT programs_pie)
    set(lintian_overrides packaging/lintian-overrides-fixed-address)
  endif()
  install(FILES ${lintian_overrides} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# The packages are for the processor the compiler builds for, which for a cross build is
# not the one that packs them; they are named with Debian's name for it, as dpkg gives it.
# The triplet a compiler for many targets is given, or the one a compiler for one reports.
set(target ${CMAKE_CXX_COMPILER_TARGET})
if(NOT target)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(CMAKE_CROSSCOMPILING)
  find_program(DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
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
# The same as a Debian control file's field, for a source package's debian/control.
string(REPLACE "\n" "\n " description "${CPACK_PACKAGE_DESCRIPTION}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/description
  "Description: ${PROJECT_DESCRIPTION}\n ${description}\n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# A static build depends on nothing; a dynamic one gets its dependencies computed.
# dpkg-shlibdeps looks for a cross build's libraries only where it is told: in the folders
# of the target's C and C++ runtime, as the compiler finds them.
if(NOT programs_static)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # cpack fails without it, and only when packing.
  find_program(FILE_COMMAND file)
  if(NOT FILE_COMMAND)
    message(WARNING "file not found (apt-get install file): cpack needs it to find the "
      "dependencies of a dynamic build's .deb.")
  endif()
  if(CMAKE_CROSSCOMPILING)
    foreach(library libc.so.6 libstdc++.so.6 libgcc_s.so.1)
      execute_process(COMMAND ${compiler_command} -print-file-name=${library}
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
set(rpm_components programs rpm)
set(archive_components programs documents)
# A static build says which source packages' code it holds, in the field Debian has for
# that. CPack knows no Built-Using, and writes its fields in the order of their names:
# Priority's value carries the one field more, on a line of its own.
if(programs_static)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional\nBuilt-Using: ${built_using}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/packaging-rpm.cmake)
