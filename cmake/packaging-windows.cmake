# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# The Windows artifact, one flat zip: both programs, a README.txt and its Polish CZYTAJ.TXT,
# LICENSE.txt and NOTICES.txt, all with CR LF line ends. Included by packaging.cmake.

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

# The libraries whose code the programs hold; the notices name them, and the licences of
# each source's code that they hold, by the names of Debian's copyright files. GCC's runtime
# is built by gcc-mingw-w64 from GCC's own source, which its packages name in their
# Built-Using: both are named, as the package a scanner looks up and the source the GPL
# points to. libstdc++'s demangler, which its verbose terminate handler links, is
# libiberty's, under GPL-2+ with a linking exception, which asks for no notice; code from its
# headers that came from the STL is also under Hewlett-Packard's and Silicon Graphics'
# permissions.
set(licences_of_gcc-mingw-w64 "GPL-3+ with GCC-exception-3.1 exception"
  "GPL-2+ with GCC-exception-2.0 exception" HP-STL SGI-STL)
set(licences_of_gcc ${licences_of_gcc-mingw-w64})
set(licences_of_mingw-w64 public-domain Keith-Marshall expat BSD-3-clause-Lockless ZPL-2.1
  Lucent David-Gay)
set(libraries libmingwex.a:mingw-w64 libwinpthread.a:mingw-w64)
foreach(runtime libstdc++.a libgcc.a libssp.a)
  list(APPEND libraries ${runtime}:gcc-mingw-w64 ${runtime}:${gcc})
endforeach()
linked_debian_sources("${libraries}" linked_sources)
state_artifact_licence("${linked_sources}")
where_to_get("${linked_sources}" "  " linked_sources_text)
# The template's lines get CR LF, not the line ends inside a value.
string(REPLACE "\n" "\r\n" linked_sources_text "${linked_sources_text}")
fill_template(packaging/README-windows.txt README.txt NEWLINE_STYLE CRLF)
# UTF-8 with a byte order mark, which Notepad needs before Windows 10's 1903 to read it so.
fill_template(packaging/CZYTAJ-windows.txt CZYTAJ.TXT NEWLINE_STYLE CRLF)
fill_template(LICENSE LICENSE.txt NEWLINE_STYLE CRLF)
fill_template(packaging/NOTICES-windows.txt NOTICES.txt NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/CZYTAJ.TXT
  ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/NOTICES.txt
  DESTINATION . COMPONENT programs)
set(CPACK_GENERATOR ZIP)
set(archive_components programs)
# Windows gets no .deb and no RPM.
set(deb_components "")
set(rpm_components "")
# Named, as the presets are, with Windows' own names for its processors.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(CPACK_SYSTEM_NAME windows-x64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(CPACK_SYSTEM_NAME windows-x86)
else()
  message(FATAL_ERROR "No Windows name known for ${CMAKE_SYSTEM_PROCESSOR}.")
endif()
