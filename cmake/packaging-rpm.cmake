# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
# The RPM, for Fedora, openSUSE, RHEL and their kin: the .deb's files under /usr, but for the
# copyright file and the C library's licence, which go where an RPM system keeps each
# package's licences. Packed by rpmbuild when the machine has it. Included by
# packaging-linux.cmake, which sets `rpm_licences_dir` and `artifact_spdx`.

find_program(RPMBUILD rpmbuild)
if(NOT RPMBUILD)
  message(STATUS "rpmbuild not found (apt-get install rpm): cpack makes no RPM")
  return()
endif()
list(APPEND CPACK_GENERATOR RPM)
# One package of its components, as the .deb.
set(CPACK_RPM_COMPONENT_INSTALL ON)

# The processor, by rpm's name for it, for each of Debian's architectures.
set(rpm_architecture_amd64 x86_64)
set(rpm_architecture_arm64 aarch64)
set(rpm_architecture_armhf armv7hl)
set(rpm_architecture_i386 i686)
set(rpm_architecture_ppc64el ppc64le)
if(NOT DEFINED rpm_architecture_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  message(FATAL_ERROR "No rpm name known for the processor Debian calls "
    "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}: add it to ${CMAKE_CURRENT_LIST_FILE}.")
endif()
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${rpm_architecture_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}})
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_GROUP Applications/Productivity)
string(REGEX REPLACE " <.*" "" CPACK_RPM_PACKAGE_VENDOR "${PACKAGE_MAINTAINER}")
set(CPACK_RPM_PACKAGE_URL "${PACKAGE_URL}")
set(CPACK_RPM_PACKAGE_LICENSE "${artifact_spdx}")
# Installed where the .deb installs: not relocatable, as CPack would make it by default.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_COMPRESSION_TYPE xz)

# The package owns its files and its own folders, not the system's, which the filesystem
# package owns: the manual's folders, each language's among them, and the licences' folder.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/${CMAKE_INSTALL_MANDIR}
  /usr/${CMAKE_INSTALL_DATAROOTDIR}/licenses)
foreach(folder man1 pl pl/man1)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
# The licence texts marked as such, which rpm installs even without the documentation, and
# the Polish pages as Polish, which a system that keeps only some languages leaves out.
set(CPACK_RPM_USER_FILELIST "%license /usr/${rpm_licences_dir}/copyright")
if(programs_static)
  list(APPEND CPACK_RPM_USER_FILELIST "%license /usr/${rpm_licences_dir}/LGPL-2.1")
endif()
# CPack lists a manual page with a "*", for any compression rpmbuild might give it.
foreach(program IN LISTS programs)
  list(APPEND CPACK_RPM_USER_FILELIST
    "%lang(pl) /usr/${CMAKE_INSTALL_MANDIR}/pl/man1/${program}.1.gz*")
endforeach()

# rpmbuild as it packs on any machine: it takes the files as staged, already stripped, with
# no debug package and no links to debug data the programs lack; and the package holds the
# release's time and no trace of the machine that packed it (the files' times are set when
# they are staged, by packaging/staged_files.cmake). Its database of installed packages,
# which it opens to check what a build requires, is one of its own in the folder it packs in,
# not the one Debian's rpm keeps in the home folder, which a distribution's build may have in
# the source tree.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _dbpath %{_topdir}/rpmdb
%define __os_install_post %{nil}
%define debug_package %{nil}
%define _build_id_links none
%define use_source_date_epoch_as_buildtime 1
%define _buildhost reproducible
%define packager ${PACKAGE_MAINTAINER}")
# rpm takes a static PIE's hash table of symbols for one that glibc's dynamic loader reads,
# and would require that loader, which static programs never load.
if(programs_static)
  string(APPEND CPACK_RPM_SPEC_MORE_DEFINE "\n%global __requires_exclude ^rtld[(]GNU_HASH[)]$")
endif()

# The changelog's entries, as an RPM's %changelog gives them: newest first, each headed by
# its date, its signer and the package's version and release, its items as "- " lines.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(STRINGS packaging/changelog changelog_lines)
set(rpm_changelog "")
set(entry_items "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^[^ ]+ \\(([^)]+)\\) ")
    set(entry_version "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  \\* (.*)$")
    string(APPEND entry_items "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND entry_items "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- (.*>)  (.*)$")
    set(signer "${CMAKE_MATCH_1}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
        date --utc "--date=${CMAKE_MATCH_2}" "+%a %b %d %Y"
      OUTPUT_VARIABLE day OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(rpm_changelog)
      string(APPEND rpm_changelog "\n")
    endif()
    string(APPEND rpm_changelog
      "* ${day} ${signer} - ${entry_version}-${CPACK_RPM_PACKAGE_RELEASE}\n${entry_items}")
    set(entry_items "")
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/rpm/changelog "${rpm_changelog}")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm/changelog)
